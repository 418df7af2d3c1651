#pragma once
// The weapon of an animal as it fires. One shot order (an angle in whole degrees and a power byte)
// becomes a queue of shots, one per shot kind of the weapon, fired one after the other in the
// shooter's own updates of the physics world: each creates a battle projectile from a template of
// its kind with its firing impulse, and raises Shooting. It also counts the turns the weapon still
// needs to reload.
//
// The firing impulse must come out bit for bit alike on both devices (and in the aiming preview):
// every truncation, precision and order of operations of GetShootingImpulse is part of it.

#include "battle/core/IPlayerControlled.h"
#include "runtime/FixedStepPeriodicOperation.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Rigidbody2D;
class SceneObject;
} // namespace Engine

namespace Vexlings::Models {
class Projectile;
class Shot;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core::AI {
class IAimCalculator;
} // namespace Vexlings::Game::Battlefield::Core::AI

namespace Vexlings::Game::Battlefield::Core {

class Animal;
class Opponent;

class Shooter : public Engine::ComponentBase<Shooter>, public IPlayerControlled, public IProcessedInPhysicWorldUpdate {
public:
    static constexpr float STANDARD_POWER_MODIFIER = 30.0f;
    // World frames during which no further muzzle effect is shown.
    static constexpr std::int32_t SHOOTING_ANIMATION_REPEAT_DELAY = 4;

    // One queued shot of an order.
    class ShootingDirections {
    public:
        // ArgumentNullException "shootType" without a shot record.
        ShootingDirections(std::shared_ptr<Models::Shot> shootType, std::int16_t directionDeg, std::uint8_t appliedPower);
        // Counts this call: true once the shot's delay (in physics frames) has run out.
        bool IsTimeToShoot() { return _timeToShoot.IsTimeToExecute(); }

        std::shared_ptr<Models::Shot> ShootType;
        std::shared_ptr<Models::Projectile> ProjectileType;
        float DirectionDeg = 0.0f;
        // The power byte over 255, cut to two decimals.
        float AppliedPower = 0.0f;

    private:
        Utils::FixedStepPeriodicOperation _timeToShoot;
    };

    // Once destroyed: lets go of its destroyed holder, its templates and its handlers.
    void ReleaseReferences() override;

    // The animal that holds the weapon.
    vx::ObjectRef<Animal> Holder;
    // How the computer aims this weapon: the aim calculator on the weapon's own object, taken when
    // it wakes in a battle; none for the computer's default aim.
    AI::IAimCalculator* AimCalculator() const noexcept { return _aimCalculator; }
    // Own turns still to end before the weapon can fire again; 0 when loaded. At most 255.
    std::int32_t TurnsNeededToReload = 0;
    // Played when an order is accepted, and for every projectile fired.
    vx::ObjectRef<Engine::AudioClip> StartShootingSound;
    vx::ObjectRef<Engine::AudioClip> ProjectileSound;

    template <class V>
    static void Fields(V& v) {
        v.Value("TurnsNeededToReload", &Shooter::TurnsNeededToReload);
        v.Asset("StartShootingSound", &Shooter::StartShootingSound);
        v.Asset("ProjectileSound", &Shooter::ProjectileSound);
    }

    Shooter();
    ~Shooter() override;

    vx::ObjectRef<Opponent> Owner() const override;
    // Shots of the current order that are still to be fired.
    bool HaveShootsToFire() const noexcept { return !_shootsToFire.empty(); }
    // Shot kinds of the weapon (known once the templates are made at the first update).
    int ProjectilesReleasedAtEveryShot() const noexcept { return static_cast<int>(_projectiles.size()); }

    // The launch velocity of a shot at `directionAngleRad` with the power fraction (0..1).
    static Engine::Vector3 GetShootingImpulse(float directionAngleRad, float appliedPower, const Models::Shot& shot);
    // The volume of the order's and the projectiles' sounds: half loud, up to full at full power.
    static float ShootingVolume(float powerFraction);

    // Orders a shot at the angle (whole degrees) and power (0..255). While the weapon reloads this is
    // a blocking error of the match, then an InvalidOperationException. A weapon without shots
    // fires none, and its order ends when the world next comes to rest.
    virtual void Shoot(std::int16_t angle, std::uint8_t power);
    // At the end of every turn: one turn less to reload when the owner's last turn was consumed.
    void ReloadWeapons();
    // The holder died: the shooter leaves the physics world, its queued shots are never fired.
    void HandleAnimalDied(Animal* animal);

    // Raised for every projectile fired: the projectile, the shooter, the direction angle in radians
    // and the power fraction.
    vx::Event<Engine::SceneObject*, Shooter*, float, float> Shooting;

    std::int16_t LastAngle() const noexcept { return _lastAngle; }
    std::uint8_t LastPower() const noexcept { return _lastPower; }

    // --- The physics world's entity: updated in every step, the sleeping world's included.
    void InitializeInFixedUpdate(int entityProcessingId) override;
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }
    bool UpdateEntity() override;
    bool ProcessedWhileWorldSleeps() const override { return true; }

    void Awake() override;
    void OnDestroy() override;

protected:
    std::int16_t _lastAngle = 0;
    std::uint8_t _lastPower = 0;

private:
    AI::IAimCalculator* _aimCalculator = nullptr;
    void MakeTemplates();
    void Fire(ShootingDirections directions);
    // The update of a step that fires nothing.
    bool UpdateWithoutFiring();

    // One inactive projectile template per shot kind, by ascending shot id.
    std::map<std::int32_t, std::pair<std::shared_ptr<Models::Shot>, vx::ObjectRef<Engine::SceneObject>>> _projectiles;
    bool _templatesMade = false;
    // Holds the templates out of the scene's active tree, so that they never wake.
    vx::ObjectRef<Engine::SceneObject> _templatesRoot;
    std::deque<ShootingDirections> _shootsToFire;
    vx::ObjectRef<Engine::Rigidbody2D> _referenceBody;
    int _entityProcessingId = 0;
    std::int32_t _shootingAnimationInhibitedThreshold = 0;
    bool _subscribedToTurns = false;
};

} // namespace Vexlings::Game::Battlefield::Core
