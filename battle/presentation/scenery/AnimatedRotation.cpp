/*
 * Start settles the direction and the source of the speed, UpdateSpeed turns a wind value into
 * signed degrees, and FixedUpdate applies them.
 */
#include "battle/presentation/scenery/AnimatedRotation.h"

#include "battle/core/Match.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Vexlings::Game::Battlefield {

void AnimatedRotation::Start() {
    float scale = 1.0f;
    // The signs of all ancestors multiply, so two mirrored levels cancel out.
    for (const Engine::Transform* t = &transform(); t != nullptr; t = t->parent()) scale *= t->localScale().x;
    _inverted = scale < 0.0f;
    if (BasedOnWind && Core::Match::IsCurrentlyInstanced()) {
        // Until the first wind event the angle per step stays 0 and the piece stands still.
        Core::Match::Singleton()->WindSpeedChanged += VX_BIND(this, &AnimatedRotation::UpdateSpeed);
        _listening = true;
    } else {
        UpdateSpeed(1.0f);
    }
}

void AnimatedRotation::UpdateSpeed(float windSpeed) {
    // From 0 to 5 degrees, a wind of 0.4 gives 2; without wind, Start passes 1 for full speed.
    const float degrees = Engine::Mathf::Lerp(MinSpeed, MaxSpeed, windSpeed);
    _delta = _inverted ? -degrees : degrees;
}

void AnimatedRotation::FixedUpdate() {
    if (Engine::Time::timeScale() == 0.0f || _delta == 0.0f) return;
    transform().SetLocalRotation(transform().localRotation() * Engine::Quaternion::Euler(0.0f, 0.0f, _delta));
}

void AnimatedRotation::OnDestroy() {
    if (_listening && Core::Match::IsCurrentlyInstanced()) Core::Match::Singleton()->WindSpeedChanged -= VX_BIND(this, &AnimatedRotation::UpdateSpeed);
    _listening = false;
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::AnimatedRotation);
