#pragma once
// A crate of fireworks in a fortress: fire may light some of its rockets; broken, it turns
// invulnerable, shakes, lets its last rockets go over a short show and then explodes. The rocket
// counts, their delays and their directions are match draws, in a fixed order; the delays are
// physics frames of its own schedule.

#include "battle/entities/reactive/ExplodeOnDestroyBlock.h"
#include "battle/entities/damage/Damage.h"
#include "runtime/ScheduledActivities.h"
#include "utils/geometry/MinMaxRange.h"

#include "base/types/ObjectRef.h"

#include <memory>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Utils {
class SoundLimiter;
}

namespace Vexlings::Game::Battlefield::Core {

class FireworksCrate final : public Engine::ComponentBase<FireworksCrate, ExplodeOnDestroyBlock> {
public:
    FireworksCrate() = default;

    // The rocket: an object with a rigid body, a RandomFlight and, for its colour, a RandomizedTint.
    vx::ObjectRef<Engine::SceneObject> _fireworkPrefab;
    int _minFireworksOnDestroy = 4;
    int _maxFireworksOnDestroy = 6;
    float _fireworkShootingPeriod = 2.0f;
    vx::ObjectRef<Engine::SceneObject> _spriteToAnimateOnDestroy;
    // Where rockets appear; the crate itself when none is given.
    vx::ObjectRef<Engine::SceneObject> _fireworkSpawnPoint;
    float _initialRandomDirectionMin = 40.0f;
    float _initialRandomDirectionMax = 90.0f;
    // How many rockets fire damage of an amount lights, at most.
    Utils::MinMaxRange _fireDamageIgnitionProbability{5.0f, 30.0f, 0.0f, 5.5f};

    template <class V>
    static void Fields(V& v) {
        ExplodeOnDestroyBlock::Fields(v);
        v.Asset("FireworkPrefab", &FireworksCrate::_fireworkPrefab);
        v.Value("MinFireworksOnDestroy", &FireworksCrate::_minFireworksOnDestroy);
        v.Value("MaxFireworksOnDestroy", &FireworksCrate::_maxFireworksOnDestroy);
        v.Value("FireworkShootingPeriod", &FireworksCrate::_fireworkShootingPeriod);
        v.Link("SpriteToAnimateOnDestroy", &FireworksCrate::_spriteToAnimateOnDestroy);
        v.Link("FireworkSpawnPoint", &FireworksCrate::_fireworkSpawnPoint);
        v.Value("InitialRandomDirectionMin", &FireworksCrate::_initialRandomDirectionMin);
        v.Value("InitialRandomDirectionMax", &FireworksCrate::_initialRandomDirectionMax);
        v.Kept("FireDamageIgnitionProbability", &FireworksCrate::_fireDamageIgnitionProbability);
    }

    // Shared by every crate and the rockets they throw.
    static Utils::SoundLimiter& SharedSoundLimiter();

    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    bool UpdateEntity() override;

    void HandleDamageReceived(DamageableEntity* entity, Core::Damage damage);
    void CheckIfFireworkIgnited(Core::Damage damage);
    void FireFireworks(int amount);
    void Schedule(float delay, Utils::ScheduledActivities::Action action, bool startIfNotRunning);
    float GetRandomDirection() const;
    void CreateFirework();

    bool IsFinishing() const noexcept { return _isDestroyed; }
    float DirectionMin() const noexcept { return _initialRandomDirectionMin; }
    float DirectionMax() const noexcept { return _initialRandomDirectionMax; }
    const Utils::ScheduledActivities* Actions() const noexcept { return _actions.get(); }

    void ReleaseReferences() override;

protected:
    void Initialize() override;
    bool OnBeforeDestroyed() override;

private:
    void EndOfShow();
    // The rocket copy the launches are made from: the template with its battle parts, inactive.
    vx::ObjectRef<Engine::SceneObject> RocketTemplate();

    bool _isDestroyed = false;
    std::unique_ptr<Utils::ScheduledActivities> _actions;
    vx::ObjectRef<Engine::SceneObject> _rocketTemplate;
};

} // namespace Vexlings::Game::Battlefield::Core
