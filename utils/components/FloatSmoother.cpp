/*
 * Carries the velocity from call to call, so each smoothed value needs its own smoother.
 */
#include "utils/components/FloatSmoother.h"

#include "engine/core/Time.h"

namespace Vexlings::Game::Utils {

float FloatSmoother::Smooth(float actual, float next, float speedCoefficient) {
    return Smooth(actual, next, speedCoefficient, Engine::Time::deltaTime());
}

float FloatSmoother::Smooth(float actual, float next, float speedCoefficient, float deltaTime) {
    // A coefficient of 2 halves the damp time: 1 s becomes 0.5 s.
    float result = Engine::Mathf::SmoothDamp(actual, next, _velocity, DampTime / speedCoefficient, MaxSpeed, deltaTime);
    // Near target 10, a result of 9.96 returns 10.
    return Engine::Mathf::Abs(result - next) < LastStepApproximation ? next : result;
}

} // namespace Vexlings::Game::Utils
