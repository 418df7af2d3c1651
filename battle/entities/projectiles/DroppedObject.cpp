/*
 * Polls an object's movement in the physics world's updates and destroys its damageable body once
 * it stops. Awake registers with the world, InitializeInFixedUpdate sets up the detector,
 * UpdateEntity runs its check, and its StoppedMoving event leads to HandleStopped.
 */
#include "battle/entities/projectiles/DroppedObject.h"

#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

void DroppedObject::Awake() {
    // Without a current physics world the object is not registered here, so it falls unwatched.
    if (PhysicWorld::IsCurrentlyInstanced()) PhysicWorld::Singleton()->RegisterNewEntity(this);
}

void DroppedObject::InitializeInFixedUpdate(int entityProcessingId) {
    _entityProcessingId = entityProcessingId;
    // A look at the bodies every 31 processed steps.
    _movementDetector = std::make_unique<Assets::Vexlings::Scripts::Utils::MovementDetector>(gameObjectPtr(), 30);
    _movementDetector->StoppedMoving.Add(VX_BIND(this, &DroppedObject::HandleStopped));
}

bool DroppedObject::UpdateEntity() {
    // There is no detector before InitializeInFixedUpdate has run, nor after ReleaseReferences.
    if (_movementDetector && !IsDestroyed()) _movementDetector->Check();
    return false;
}

void DroppedObject::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _movementDetector.reset();
}

void DroppedObject::HandleStopped(vx::ObjectRef<Engine::SceneObject>) {
    if (IsDestroyed()) return;
    const auto entity = GetComponentInChildren<DamageableEntity>(true);
    if (entity.alive()) entity->Destroy();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::DroppedObject);
