#pragma once
// The base of the behaviours of fired projectiles: it links the projectile and its damageable body,
// and hands a projectile it held back to its normal stop checks when it goes.

#include "battle/entities/behaviours/CustomBehaviour.h"

#include "base/types/ObjectRef.h"

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity;
class Projectile;

class BaseProjectileBehaviour : public CustomBehaviour {
public:
    BaseProjectileBehaviour();
    ~BaseProjectileBehaviour() override;

    CustomBehaviourType Type() const override { return CustomBehaviourType::Projectile; }
    bool ExistsDuringMatchOnly() const override { return true; }

    const vx::ObjectRef<Core::Projectile>& ProjectileComponent() const noexcept { return _projectile; }
    const vx::ObjectRef<DamageableEntity>& Material() const noexcept { return _material; }

    void ReleaseReferences() override;

protected:
    // A missing projectile is logged; Exception "Unable to link related projectile material ({0})"
    // without a damageable body.
    void BaseBehaviourInitialization() override;
    bool OnBeforeDestroyed() override;

    vx::ObjectRef<Core::Projectile> _projectile;
    vx::ObjectRef<DamageableEntity> _material;
};

} // namespace Vexlings::Game::Battlefield::Core
