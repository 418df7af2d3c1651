/*
 * Lets the appliance block handle the hit first, then decides separately whether the fish
 * animation starts, so nothing in the damage handling depends on the animation.
 */
#include "battle/entities/reactive/WashingMachine.h"

#include "battle/entities/damage/DamageableEntity.h"

#include "engine/animation/Animation.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

void WashingMachine::HandleDamageReceived(DamageableEntity* entity, Core::Damage damage) {
    ApplianceBlock::HandleDamageReceived(entity, damage);
    if (!_fishAnimation.alive()) _fishAnimation = gameObjectPtr()->GetComponentInChildren<Engine::Animation>(true);
    // A hit below 10 starts nothing, and a running animation is left to finish instead of being
    // restarted.
    if (!_fishAnimation.alive() || _fishAnimation->isPlaying() || damage.Amount < 10.0f) return;
    if (Engine::Random::value() < std::min(damage.Amount, 60.0f) / 12.0f + 0.2f) _fishAnimation->Play();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::WashingMachine);
