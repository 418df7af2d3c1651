#pragma once
// The weapon of an animal as it fires: it counts the turns the weapon still needs to reload, tells
// whether shots of the current order remain to be fired, and raises Shooting for every projectile it
// fires.

#include "battle/core/IPlayerControlled.h"

#include "base/Event.h"
#include "base/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::Core {

class Animal;
class Opponent;

class Shooter : public Engine::ComponentBase<Shooter>, public IPlayerControlled {
public:
    // Once destroyed: lets go of its destroyed holder and of its handlers.
    void ReleaseReferences() override;

    // The animal that holds the weapon.
    vx::ObjectRef<Animal> Holder;
    // Turns the weapon still needs before it can fire again; 0 when loaded.
    std::int32_t TurnsNeededToReload = 0;

    Shooter();
    Shooter(const Shooter& other);
    ~Shooter() override;

    vx::ObjectRef<Opponent> Owner() const override;
    // Shots of the current order that are still to be fired.
    bool HaveShootsToFire() const noexcept { return _shotsToFire > 0; }

    // Orders a shot at the angle (whole degrees) and power (0..255). The projectiles of the weapon
    // are fired in the shooter's own updates; a weapon without projectiles fires none, and its
    // order ends when the world next comes to rest.
    virtual void Shoot(std::int16_t angle, std::uint8_t power);

    // Raised for every projectile fired: the projectile, the shooter, the direction angle and the
    // power fraction.
    vx::Event<Engine::SceneObject*, Shooter*, float, float> Shooting;

    std::int16_t LastAngle() const noexcept { return _lastAngle; }
    std::uint8_t LastPower() const noexcept { return _lastPower; }

protected:
    std::int32_t _shotsToFire = 0;
    std::int16_t _lastAngle = 0;
    std::uint8_t _lastPower = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
