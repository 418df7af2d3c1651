/*
 * Supplies the current frame's time to SmoothDamp, out of line so that Mathf.h needs no Time
 * header.
 */
#include "engine/core/math/Mathf.h"

#include "engine/core/Time.h"

namespace Engine::Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

} // namespace Engine::Mathf
