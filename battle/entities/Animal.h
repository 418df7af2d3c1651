#pragma once
// One fighter of a side on the battlefield: its kind, the side it belongs to, its weapon (the shooter
// and the weapon's record), the damageable body that holds its hit points, and where its arms are
// attached.

#include "battle/core/IPlayerControlled.h"
#include "battle/entities/IInitializableBuildingElement.h"
#include "models/staticdata/AnimalType.h"

#include "base/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <memory>

namespace Vexlings::Models {
class Weapon;
}

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity;
class Opponent;
class Shooter;

class Animal : public Engine::ComponentBase<Animal>, public IPlayerControlled, public IInitializableBuildingElement {
public:
    // Once destroyed: lets go of its destroyed side, shooter and material.
    void ReleaseReferences() override;

    Models::AnimalType Type{};
    // The side the animal fights for.
    vx::ObjectRef<Opponent> OwnerSide;
    // The attachment points of the arms, in the animal's local space.
    Engine::Vector2 ForeArmPosition;
    Engine::Vector2 BackArmPosition;
    // The animal's weapon as it shoots, and its record.
    vx::ObjectRef<Battlefield::Core::Shooter> Shooter;
    std::shared_ptr<Models::Weapon> Weapon;
    // The body that takes the animal's damage.
    vx::ObjectRef<DamageableEntity> Material;

    Animal();
    Animal(const Animal& other);
    ~Animal() override;

    vx::ObjectRef<Opponent> Owner() const override;
    bool IsDead() const noexcept { return _isDead; }
    // The animal has lost its last hit point.
    void Die() { _isDead = true; }

    void InitializeBeforeFlipping() override {}
    void InitializeAfterFlipping() override {}

protected:
    bool _isDead = false;
};

} // namespace Vexlings::Game::Battlefield::Core
