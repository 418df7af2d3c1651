/*
 * Looks up the projectile and the damageable body when a behaviour starts, and ends the
 * behaviour's control of the projectile when it goes. The two links are not treated alike: a
 * missing projectile only logs a warning, so derived code has to test _projectile before using it,
 * while a missing body throws.
 */
#include "battle/entities/projectiles/BaseProjectileBehaviour.h"

#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

BaseProjectileBehaviour::BaseProjectileBehaviour() = default;
BaseProjectileBehaviour::~BaseProjectileBehaviour() = default;

void BaseProjectileBehaviour::BaseBehaviourInitialization() {
    _projectile = GetComponent<Core::Projectile>();
    if (!_projectile.alive())
        Engine::Debug::LogWarning(vx::Format("Unable to link related projectile ({0})", gameObjectPtr()->name()), this);
    _material = GetComponent<DamageableEntity>();
    if (!_material.alive())
        throw vx::Exception(vx::Format("Unable to link related projectile material ({0})", gameObjectPtr()->name()));
}

bool BaseProjectileBehaviour::OnBeforeDestroyed() {
    // This needs the link still set: once ReleaseReferences has emptied it, the projectile can no
    // longer be handed back.
    if (_projectile.alive()) _projectile->SetControlledByCustomBehaviour(false);
    return CustomBehaviour::OnBeforeDestroyed();
}

void BaseProjectileBehaviour::ReleaseReferences() {
    CustomBehaviour::ReleaseReferences();
    _projectile = {};
    _material = {};
}

} // namespace Vexlings::Game::Battlefield::Core
