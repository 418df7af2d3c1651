#include "utils/components/Vector3Smoother.h"

#include "engine/core/Time.h"

namespace Vexlings::Game::Utils {

using Engine::Vector3;

Vector3 Vector3Smoother::Smooth(Vector3 actual, Vector3 next, float speedCoefficient) {
    return Smooth(actual, next, speedCoefficient, Engine::Time::deltaTime());
}

Vector3 Vector3Smoother::Smooth(Vector3 actual, Vector3 next, float speedCoefficient, float deltaTime) {
    float smoothTime = Engine::Mathf::Max(0.0001f, DampTime / speedCoefficient);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The change is limited as a vector, by its length.
    Vector3 change = Vector3::ClampMagnitude(actual - next, MaxSpeed * smoothTime);
    Vector3 target = actual - change;
    Vector3 temp = (_velocity + change * omega) * deltaTime;
    _velocity = (_velocity - temp * omega) * e;
    Vector3 result = target + (change + temp) * e;
    // Past the target in the direction of travel: stop on it.
    if (Vector3::Dot(next - actual, result - next) > 0.0f) {
        result = next;
        _velocity = Vector3::zero();
    }
    return result;
}

} // namespace Vexlings::Game::Utils
