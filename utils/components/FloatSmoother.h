#pragma once
// Critically damped smoothing of a number towards a moving target, one step per frame over the
// frame's game time (camera zoom, damage numbers, the slow-motion factor). A step that ends within
// LastStepApproximation of the target lands on it.

#include "engine/core/math/Mathf.h"

namespace Vexlings::Game::Utils {

class FloatSmoother {
public:
    explicit FloatSmoother(float dampTime = 1.0f, float maxSpeed = Engine::Mathf::Infinity)
        : DampTime(dampTime), MaxSpeed(maxSpeed) {}

    float Smooth(float actual, float next, float speedCoefficient = 1.0f);
    // The same over an explicit duration.
    float Smooth(float actual, float next, float speedCoefficient, float deltaTime);
    void Reset() { _velocity = 0.0f; }
    float Velocity() const { return _velocity; }

    float DampTime;
    float MaxSpeed;
    float LastStepApproximation = 0.05f;

private:
    float _velocity = 0.0f;
};

} // namespace Vexlings::Game::Utils
