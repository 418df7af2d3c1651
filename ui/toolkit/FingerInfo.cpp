/*
 * Records where and when an input began, its last two positions and when it ended; angles and
 * duration are computed from these on demand. Both Update overloads end in the same one, which
 * shifts the current position into the previous one.
 */
#include "ui/toolkit/FingerInfo.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Vexlings::Game::Battlefield {

namespace {

// The zero test also covers negative zeros, for which atan2 could return pi instead of 0.
float AngleOf(Engine::Vector2 v) { return v.x == 0.0f && v.y == 0.0f ? 0.0f : std::atan2(v.y, v.x); }

} // namespace

FingerInfo::FingerInfo(const Engine::Touch& touch)
    : FingerInfo(touch.position, static_cast<InputId>(touch.fingerId), touch.phase) {}

FingerInfo::FingerInfo(Engine::Vector2 position, InputId fingerId, Engine::TouchPhase phase)
    : Id(fingerId), Phase(phase), InitialPosition(position), PreviousFramePosition(position), FinalPosition(position),
      _startTime(Engine::Time::time()) {}

float FingerInfo::FinalAngle() const { return AngleOf(FinalDistanceVector()); }

float FingerInfo::AngleDelta() const { return AngleOf(DistanceVectorDelta()); }

// Until the input has ended, _endTime is infinity and must not enter the subtraction.
float FingerInfo::Duration() const { return (Terminated() ? _endTime : Engine::Time::time()) - _startTime; }

void FingerInfo::Update(const Engine::Touch& touch) {
    // Checked before anything is written, so a mismatched touch leaves the state unchanged.
    if (touch.fingerId != static_cast<int>(Id))
        throw vx::InvalidOperationException(
            vx::Format("Unable to update FingerInfo (ID: {0}) with provided Touch info (ID: {1})", static_cast<int>(Id), touch.fingerId));
    Update(touch.position, touch.phase);
}

void FingerInfo::Update(Engine::Vector2 position, std::optional<Engine::TouchPhase> phase) {
    // Must come before FinalPosition is overwritten, as it compares the old position with the new.
    // From (10, 10), an update to (12, 10) without a phase gives Moved and a delta of (2, 0).
    Phase = phase.value_or(position == FinalPosition ? Engine::TouchPhase::Stationary : Engine::TouchPhase::Moved);
    PreviousFramePosition = FinalPosition;
    FinalPosition = position;
    if (Phase == Engine::TouchPhase::Ended || Phase == Engine::TouchPhase::Canceled) _endTime = Engine::Time::time();
}

} // namespace Vexlings::Game::Battlefield
