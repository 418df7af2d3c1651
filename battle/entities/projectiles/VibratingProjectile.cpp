/*
 * Hands the object's material and the configured timings to a VibratingAction, then drives that
 * action from each UpdateEntity call until ReleaseReferences drops it.
 */
#include "battle/entities/projectiles/VibratingProjectile.h"

#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldListCopy.h"
#include "engine/physics/Rigidbody2D.h"

namespace Vexlings::Game::Battlefield::Core {

void VibratingProjectile::Initialize() {
    // The projectile is told of the custom control before the action exists, so the flag is
    // already set at the first vibration update.
    if (_projectile.alive()) _projectile->SetControlledByCustomBehaviour(true);
    _vibrating = std::make_unique<VibratingAction>(_material.get(), Intensity, TimeBeforeActivating, Duration, Sound);
}

void VibratingProjectile::ReleaseReferences() {
    BaseProjectileBehaviour::ReleaseReferences();
    _vibrating.reset();
    Sound = {};
}

bool VibratingProjectile::UpdateEntity() {
    if (_vibrating) _vibrating->UpdateEntity();
    return false;
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::VibratingProjectile);
