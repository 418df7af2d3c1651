#pragma once
// The base of the behaviours of weapons: hooks the shooter calls around the projectiles of a shot.
// No weapon carries one yet; the base is the seam for them.

#include "battle/entities/behaviours/CustomBehaviour.h"
#include "battle/entities/fighters/Shooter.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::Core {

class BaseWeaponBehaviour : public CustomBehaviour {
public:
    CustomBehaviourType Type() const override { return CustomBehaviourType::Weapon; }
    bool ExistsDuringMatchOnly() const override { return true; }

    virtual void OnStartShooting() {}
    virtual void OnBeforeFiringShot(const Shooter::ShootingDirections& shootingDirections) {}
    virtual void OnAfterFiringShot(const Shooter::ShootingDirections& shootingDirections, Engine::SceneObject* firedProjectile) {}
    virtual void OnLastShotFired() {}

protected:
    void BaseBehaviourInitialization() override {}
};

} // namespace Vexlings::Game::Battlefield::Core
