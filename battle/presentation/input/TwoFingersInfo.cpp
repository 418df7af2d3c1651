/*
 * Requires both fingers and gives the angle of the line from the second finger to the first, in
 * radians between -pi and pi.
 */
#include "battle/presentation/input/TwoFingersInfo.h"

#include "base/errors/Exception.h"

#include <cmath>

namespace Vexlings::Game::Battlefield {

namespace {

// Fingers on the same spot have no direction and count as angle 0; a vector of (0, 50) gives about
// 1.57.
float AngleOf(Engine::Vector2 v) { return v.x == 0.0f && v.y == 0.0f ? 0.0f : std::atan2(v.y, v.x); }

const FingerInfo* Required(const FingerInfo* finger, const char* name) {
    if (finger == nullptr) throw vx::ArgumentNullException(name);
    return finger;
}

} // namespace

TwoFingersInfo::TwoFingersInfo(const FingerInfo* firstFinger, const FingerInfo* secondFinger)
    : FirstFinger(Required(firstFinger, "firstFinger")), SecondFinger(Required(secondFinger, "secondFinger")) {}

float TwoFingersInfo::FinalAngle() const { return AngleOf(FinalDistance()); }
float TwoFingersInfo::InitialAngle() const { return AngleOf(InitialDistance()); }
float TwoFingersInfo::PreviousFrameAngle() const { return AngleOf(PreviousFrameDistance()); }

} // namespace Vexlings::Game::Battlefield
