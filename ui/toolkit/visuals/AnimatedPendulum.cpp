/*
 * Accumulates step time in a private clock and maps its sine to the local z angle, leaving x and y
 * as they are.
 */
#include "ui/toolkit/visuals/AnimatedPendulum.h"

#include "runtime/InterfaceHooks.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Vexlings::Game::Battlefield {

void AnimatedPendulum::FixedUpdate() {
    if (Engine::Time::timeScale() == 0.0f) return;
    _clock += Utils::SimulationHooks::IsMatchInstanced() ? Engine::Time::fixedDeltaTime() : Engine::Time::unscaledDeltaTime();
    // Sine's -1 to 1 becomes 0 to 1: by default, clock 0 gives 0.5 and angle 0.
    float t = (std::sin((_clock + TimeOffset) / Period) + 1.0f) / 2.0f;
    Engine::Vector3 angles = transform().localEulerAngles();
    transform().SetLocalEulerAngles({angles.x, angles.y, Engine::Mathf::Lerp(MinAngle, MaxAngle, t)});
}

} // namespace Vexlings::Game::Battlefield
