/*
 * Pulls a thrown body back towards its starting point in the physics updates and arms it on the
 * way. Initialize records the start and the throwing side. UpdateEntity then waits first for the
 * horizontal velocity to turn homeward, next for enough distance from that turning point, and
 * calls EnableCollisions. After that only the pull goes on, until the first collision message
 * removes the behaviour and sets the body's gravity scale to 1.
 */
#include "battle/entities/projectiles/Boomerang.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/Stage.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

void Boomerang::Initialize() {
    const bool right = _projectile.alive() && _projectile->OwnerSide.alive() &&
                       _projectile->OwnerSide->Side == Models::ScreenSide::RightSide;
    // The horizontal sign of the way home: +1 for an owner on the right side, -1 otherwise, also
    // when the owner is unknown.
    _forceDirection = right ? 1.0f : -1.0f;
    // It flies out past the stage's edges on its way back: no bound puts it out of the game.
    if (_material.alive()) _material->SetBoundsIgnoreFunction([](const StageBound&) { return true; });
    _body = GetComponentInChildren<Engine::Rigidbody2D>(true);
    if (!_body.alive()) return;
    _startingPoint = _body->position();
    _body->SetAngularVelocity(MaxAngularVelocity);
}

bool Boomerang::UpdateEntity() {
    if (IsDestroyed() || !_body.alive() || !_material.alive() || _material->Status() != DamageableEntityStatus::Running)
        return false;
    const Engine::Vector2 position = _body->position();
    // The direction is normalized, so the pull does not depend on the distance; scaling by the
    // total mass makes heavy and light projectiles turn alike.
    _body->AddForce((_startingPoint - position).normalized() * (BackwardAcceleration * _material->TotalMass()));
    if (_collisionsEnabled) return false;
    if (!_isReversed) {
        // A horizontal velocity of exactly 0 counts as rightward, so for an owner on the right
        // side it already counts as turned.
        const float sign = _body->velocity().x >= 0.0f ? 1.0f : -1.0f;
        if (sign == _forceDirection) {
            _isReversed = true;
            _reversalPoint = position;
        }
    } else if ((position - _reversalPoint).sqrMagnitude() > CollisionEnablingDistanceSqr) {
        // With the default of 25 the body has to be more than 5 units from the turning point, in
        // whatever direction.
        EnableCollisions();
    }
    return false;
}

void Boomerang::EnableCollisions() {
    if (_collisionsEnabled) return;
    _collisionsEnabled = true;
    for (const auto& collider : Colliders)
        if (collider.alive()) collider->SetIsTrigger(false);
}

void Boomerang::ReactAfterFirstCollision() {
    if (IsDestroyed()) return;
    // Only this component goes, and the pull with it; the projectile's object stays.
    Engine::Destroy(this);
    if (!_body.alive()) return;
    _body->SetGravityScale(1.0f);
    // Deep under the terrain line it would only fall for ever.
    if (_body->position().y < Stage::Singleton()->TerrainHeight() - 3.0f && _material.alive()) _material->Destroy();
}

void Boomerang::ReleaseReferences() {
    BaseProjectileBehaviour::ReleaseReferences();
    Colliders.clear();
    _body = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::Boomerang);
