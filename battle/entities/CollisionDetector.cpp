/*
 * Ties a rigid body's registration in the physics world to the life of its damageable entity.
 * Awake registers the body and subscribes to the entity's Destroyed event, whose handler
 * deregisters the body; OnDestroy ends the subscription.
 */
#include "battle/entities/CollisionDetector.h"

#include "battle/core/PhysicWorld.h"
#include "battle/entities/DamageableEntity.h"

#include "base/Delegate.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

void CollisionDetector::ResetWrongImpulseHistory() {
    // Nothing is remembered about implausible impulses until the impact damage keeps a history.
}

void CollisionDetector::Awake() {
    _entity = GetComponentInParent<DamageableEntity>();
    _body = GetComponent<Engine::Rigidbody2D>();
    // Without a body or a current physics world, the id keeps the value it had.
    if (_body && PhysicWorld::IsCurrentlyInstanced()) _bodyId = PhysicWorld::Singleton()->RegisterNewBody(_body.get());
    if (_entity) _entity->Destroyed.Add(VX_BIND(this, &CollisionDetector::HandleEntityDestroyed));
}

void CollisionDetector::HandleEntityDestroyed(DamageableEntity* /*entity*/) {
    // The body may have been destroyed before its entity, so it is checked first.
    if (_body.alive()) PhysicWorld::DeregisterBody(_body.get());
}

void CollisionDetector::OnDestroy() {
    // An entity that outlives this detector would otherwise still call into it.
    if (_entity.alive()) _entity->Destroyed.Remove(VX_BIND(this, &CollisionDetector::HandleEntityDestroyed));
}

void CollisionDetector::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_entity);
    drop.Remap(_body);
}

} // namespace Vexlings::Game::Battlefield::Core
