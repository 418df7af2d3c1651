#pragma once
// How the AI aims: from the distance to cover to a launch angle and power, with the range of random
// errors the AI then adds (a calculator may narrow it).

#include "engine/core/math/Vector2.h"

namespace Vexlings::Game::Battlefield::Core::AI {

struct AiCalculatedShot {
    float AngleInDeg = 0.0f;
    // 1 stands for a launch speed of 30 units per second.
    float PowerRatio = 0.0f;
};

struct AiCalculatedHandicap {
    float MinAngleError = 0.0f;
    float MaxAngleError = 0.0f;
    float MinPowerError = 0.0f;
    float MaxPowerError = 0.0f;

    AiCalculatedHandicap() = default;
    // Angle and power errors from -h to h.
    explicit AiCalculatedHandicap(float h) : MinAngleError(-h), MaxAngleError(h), MinPowerError(-h), MaxPowerError(h) {}

    // A random error within the angle range, times 90 degrees, added to the angle.
    float AddRandomAngleError(float angle) const;
    // The power with a random relative error of the power range, clamped to 0..1.
    float AddRandomPowerError(float power) const;
};

class IAimCalculator {
public:
    virtual ~IAimCalculator() = default;
    virtual AiCalculatedShot CalculatePowerAndAngle(Engine::Vector2 distanceToCover, AiCalculatedHandicap& handicap) = 0;
};

} // namespace Vexlings::Game::Battlefield::Core::AI
