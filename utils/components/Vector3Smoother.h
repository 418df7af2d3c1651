#pragma once
// Critically damped smoothing of a 3D value towards a moving target, one step per frame over the
// frame's game time (camera position). The velocity carries from one step to the next.

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector3.h"

namespace Vexlings::Game::Utils {

class Vector3Smoother {
public:
    explicit Vector3Smoother(float dampTime = 1.0f, float maxSpeed = Engine::Mathf::Infinity)
        : DampTime(dampTime), MaxSpeed(maxSpeed) {}

    // One step from `actual` towards `next` with smoothing time DampTime / speedCoefficient.
    Engine::Vector3 Smooth(Engine::Vector3 actual, Engine::Vector3 next, float speedCoefficient = 1.0f);
    // The same over an explicit duration.
    Engine::Vector3 Smooth(Engine::Vector3 actual, Engine::Vector3 next, float speedCoefficient, float deltaTime);
    void Reset() { _velocity = Engine::Vector3::zero(); }
    Engine::Vector3 Velocity() const { return _velocity; }

    float DampTime;
    float MaxSpeed;

private:
    Engine::Vector3 _velocity;
};

} // namespace Vexlings::Game::Utils
