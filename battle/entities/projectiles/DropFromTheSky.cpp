/*
 * Waits for its projectile to stop and then replaces it with a copy of ObjectToSpawn that falls
 * from above the same x position. The work is done in Drop, run by the projectile's StoppedMoving
 * event: it places the copy, hands it the owner and facing, activates it and keeps the world awake
 * for the fall. A stop outside the stage area, or without a body or an object to spawn, drops
 * nothing and leaves the projectile as it is.
 */
#include "battle/entities/projectiles/DropFromTheSky.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/Stage.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/StageArea.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/geometry/Layers.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

namespace {

// SetLayer is applied to each object of the tree in turn, so that bodies and colliders on children
// change layer too.
void SetLayerRecursively(Engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.children()) SetLayerRecursively(*child, layer);
}

} // namespace

void DropFromTheSky::Initialize() {
    if (_projectile.alive()) _projectile->StoppedMoving.Add(VX_BIND(this, &DropFromTheSky::Drop));
}

void DropFromTheSky::Drop(Projectile* stoppedProjectile, bool) {
    const auto body = GetComponentInChildren<Engine::Rigidbody2D>(true);
    if (!body.alive() || !ObjectToSpawn.alive()) return;
    const Engine::Vector2 p = body->position();
    if (!StageArea::Contains(p)) return;
    const float height = Stage::Singleton()->StageSize().y;
    _droppedCopy = Engine::Instantiate(*ObjectToSpawn);
    Engine::SceneObject& copy = *_droppedCopy;
    // Only x comes from the stopped body. With a stage height of 40 and the default StartingHeight
    // of 20, the copy starts at y = 40 / 2 + 20 = 40.
    copy.transform().SetPosition(Engine::Vector3(p.x, height / 2.0f + StartingHeight, 0.0f));
    copy.transform().SetRotation(Engine::Quaternion::identity());
    SetLayerRecursively(copy, static_cast<int>(Utils::Layers::Projectile));
    if (const auto projectile = copy.GetComponent<Core::Projectile>(); projectile.alive() && stoppedProjectile != nullptr) {
        projectile->OwnerSide = stoppedProjectile->OwnerSide;
        if (stoppedProjectile->OwnerSide.alive() && stoppedProjectile->OwnerSide->Side == Models::ScreenSide::RightSide) {
            Engine::Vector3 scale = copy.transform().localScale();
            // Negating x mirrors the copy for an owner on the right side and keeps its size: 1.5
            // becomes -1.5.
            scale.x = -scale.x;
            copy.transform().SetLocalScale(scale);
        }
    }
    // A body falling fast from this height could otherwise pass through a thin collider between
    // two physics steps.
    for (const auto& fallingBody : copy.GetComponentsInChildren<Engine::Rigidbody2D>(true))
        fallingBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode2D::Continuous);
    // A copy of an inactive template is activated only here, with its position, layer, owner and
    // mirroring already set.
    if (!copy.activeSelf()) copy.SetActive(true);
    if (FallingSound.alive() && Utils::AudioPlayer::CanPlaySfxNow()) Utils::AudioPlayer::Play(FallingSound, std::nullopt, 1.0f, 2);
    PhysicWorld::EnsureAwake(10, "drop from the sky - " + gameObjectPtr()->name());
    // This comes last because the position and the owner of the stopped projectile are read above.
    if (_material.alive()) _material->Destroy();
}

bool DropFromTheSky::OnBeforeDestroyed() {
    if (_projectile.alive()) _projectile->StoppedMoving.Remove(VX_BIND(this, &DropFromTheSky::Drop));
    return BaseProjectileBehaviour::OnBeforeDestroyed();
}

void DropFromTheSky::ReleaseReferences() {
    BaseProjectileBehaviour::ReleaseReferences();
    // Links to living objects are kept here, as the dropped copy can outlive this projectile; only
    // dead ones are emptied.
    if (!_droppedCopy.alive()) _droppedCopy = {};
    if (!ObjectToSpawn.alive()) ObjectToSpawn = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::DropFromTheSky);
