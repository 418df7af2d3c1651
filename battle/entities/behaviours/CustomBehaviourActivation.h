#pragma once
// Activating the custom behaviours of a damageable entity: the entity enabled, its behaviours handed
// to the physics world at its next update so they receive their processing ids in component order.
// Part of the ExtensionMethods helpers, kept beside the behaviours it serves.

#include "battle/entities/behaviours/CustomBehaviour.h"

#include "base/types/ObjectRef.h"
#include "engine/core/scene/SceneObject.h"

#include <concepts>
#include <vector>

namespace Vexlings::Game::Battlefield::Core {
class DamageableEntity;
}

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace Detail {
// Enables the entity and gives its object.
Engine::SceneObject& EnableEntity(Battlefield::Core::DamageableEntity* damageableEntity);
// At the entity's next update hands the behaviours, in order, to the physics world.
void RegisterOnNextUpdate(Battlefield::Core::DamageableEntity& damageableEntity,
                          std::vector<vx::ObjectRef<Battlefield::Core::CustomBehaviour>> behaviours);
} // namespace Detail

// Enables the entity and returns the T behaviours on its own object (not its children), in
// component order; at the entity's next update they are registered, in that order, with the
// physics world, so they receive their processing ids at the world's next step.
template <std::derived_from<Battlefield::Core::CustomBehaviour> T>
std::vector<vx::ObjectRef<T>> ActivateCustomBehaviours(Battlefield::Core::DamageableEntity* damageableEntity) {
    Engine::SceneObject& object = Detail::EnableEntity(damageableEntity);
    std::vector<vx::ObjectRef<T>> behaviours = object.template GetComponents<T>();
    if (behaviours.empty()) return behaviours;
    Detail::RegisterOnNextUpdate(*damageableEntity, std::vector<vx::ObjectRef<Battlefield::Core::CustomBehaviour>>(
                                                         behaviours.begin(), behaviours.end()));
    return behaviours;
}
// The same for every custom behaviour of the entity's object.
std::vector<vx::ObjectRef<Battlefield::Core::CustomBehaviour>>
ActivateCustomBehaviours(Battlefield::Core::DamageableEntity* damageableEntity);

} // namespace Vexlings::Game::Utils::ExtensionMethods
