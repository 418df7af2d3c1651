/*
 * Turns the stop of a projectile into a timed explosion. Explode, run by StoppedMoving, does not
 * set off the blast itself: it stores the due time in _explosionTime, plays the sound and keeps
 * the world awake. UpdateEntity compares that time with PhysicWorld::Time and sets off the blast
 * when it is reached, so the delay follows the physics clock and not real time.
 */
#include "battle/entities/projectiles/ExplodeOnStop.h"

#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/Explosive.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/StageArea.h"
#include "utils/audio/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

void ExplodeOnStop::Initialize() {
    if (!_projectile.alive()) return;
    _projectile->StoppedMoving.Add(VX_BIND(this, &ExplodeOnStop::Explode));
    // A delayed blast needs the body to stay where it stopped.
    if (DelayBeforeExplosion > 0.0f) _projectile->DestroyOnStop = false;
}

void ExplodeOnStop::Explode(Projectile*, bool) {
    // Whole frames of 0.025 seconds, rounded down: a delay of 0.06 gives 2 frames, and one below
    // 0.025 gives 0, due at the next update.
    const auto frames = static_cast<std::int32_t>(std::floor(DelayBeforeExplosion / 0.025f));
    _explosionTime = PhysicWorld::Time() + frames;
    if (ExplosionSound.alive()) Utils::AudioPlayer::Play(ExplosionSound, transform().position(), 1.0f, 8);
    // The time asked for outlasts the countdown: a delay of 40 frames asks for 50.
    PhysicWorld::EnsureAwake(frames + 10, "Explode on stop - " + gameObjectPtr()->name());
}

bool ExplodeOnStop::UpdateEntity() {
    if (PhysicWorld::Time() < _explosionTime) return false;
    // Moves the due time out of reach, so that one stop sets off one blast.
    _explosionTime = std::numeric_limits<std::int32_t>::max();
    if (_material.alive()) _material->Destroy();
    const auto body = GetComponentInChildren<Engine::Rigidbody2D>(true);
    // Outside the stage area the projectile is still destroyed, but without a blast.
    if (body.alive() && StageArea::Contains(body->position()))
        Explosive::Explode(Intensity, body->position(), 0, {}, 1.0f, true);
    return false;
}

void ExplodeOnStop::ReleaseReferences() {
    BaseProjectileBehaviour::ReleaseReferences();
    ExplosionSound = {};
}

bool ExplodeOnStop::OnBeforeDestroyed() {
    if (_projectile.alive()) _projectile->StoppedMoving.Remove(VX_BIND(this, &ExplodeOnStop::Explode));
    return BaseProjectileBehaviour::OnBeforeDestroyed();
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::ExplodeOnStop);
