/*
 * Enables an entity and defers the registration of its behaviours with the physics world to the
 * entity's next update, keeping their component order.
 */
#include "battle/entities/behaviours/CustomBehaviourActivation.h"

#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"

#include "base/errors/Exception.h"

#include <utility>

namespace Vexlings::Game::Utils::ExtensionMethods {

using Engine::SceneObject;

namespace Detail {

SceneObject& EnableEntity(Battlefield::Core::DamageableEntity* damageableEntity) {
    // The object is checked too, because a reference to it is returned.
    if (vx::IsNullOrFakeNull(damageableEntity) || vx::IsNullOrFakeNull(damageableEntity->gameObjectPtr()))
        throw vx::ArgumentNullException("damageableEntity");
    damageableEntity->SetEnabled(true);
    return *damageableEntity->gameObjectPtr();
}

void RegisterOnNextUpdate(Battlefield::Core::DamageableEntity& damageableEntity,
                          std::vector<vx::ObjectRef<Battlefield::Core::CustomBehaviour>> behaviours) {
    // The callback owns the list, since the caller's frame is gone by the time it runs.
    damageableEntity.CallOnNextUpdate([behaviours = std::move(behaviours)] {
        auto* world = Battlefield::Core::PhysicWorld::Singleton();
        for (const auto& behaviour : behaviours) world->RegisterNewEntity(behaviour.get());
    });
}

} // namespace Detail

std::vector<vx::ObjectRef<Battlefield::Core::CustomBehaviour>>
ActivateCustomBehaviours(Battlefield::Core::DamageableEntity* damageableEntity) {
    // The explicit template argument is essential: without it the call would pick this same
    // function and recurse without end.
    return ActivateCustomBehaviours<Battlefield::Core::CustomBehaviour>(damageableEntity);
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
