#pragma once
// The battle's fixed-step world: it hands out processing ids to simulation entities, updates them
// once per physics step in ascending id, counts the steps it is awake (the clock of every simulated
// delay) and falls asleep once nothing keeps it awake. Both devices of a match must walk the same
// entities in the same order on the same frames.

#include "runtime/IProcessedInPhysicWorldUpdate.h"
#include "runtime/FixedStepPeriodicOperation.h"
#include "runtime/SingletonBehaviour.h"

#include "base/Event.h"
#include "base/ObjectRef.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class Component;
class Rigidbody2D;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class PhysicWorld : public Utils::SingletonBehaviour<PhysicWorld> {
public:
    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr Utils::AllowedScenesAttribute kAllowedScenes{Utils::Scene::Battlefield};

    // The frames a waking world, or a new body, keeps it from falling asleep.
    static constexpr std::int32_t GLOBAL_SLEEP_DELAY = 20;

    // Queues the entity; it receives its processing id at the world's next step. An entity that is
    // not an engine object must outlive the world.
    void RegisterNewEntity(IInitializedInPhysicWorldUpdate* entity);
    // Initialises the queued entities in registration order, at most countLimit + 1 of them (0: no
    // limit); a disabled component keeps its place until it is enabled. True while some still wait.
    bool InitializeNewEntities(int countLimit);

    // Steps counted while the world is awake. Reaches the single world, which must exist.
    static std::int32_t Time();
    // Keeps the world awake at least until frame Time + framesToEnsureAwaken + 2. Inside the fixed
    // step only.
    static void EnsureAwake(std::int32_t framesToEnsureAwaken, const std::string& responsible);
    // True when the body is missing or its motion stays within the sleep tolerances of its scene's
    // physics (angular speed and squared linear speed, as the island sleep measures them).
    static bool IsSupposedToSleep(const Engine::Rigidbody2D* body);

    bool IsWorldAwake() const noexcept { return _isWorldAwake; }
    // What the world waits for before it may fall asleep (the reason of the latest postponement).
    const std::string& WorldIsWaitingFor() const noexcept { return _worldIsWaitingFor; }
    // Every step of the enabled world, asleep or awake.
    std::int32_t TimeIncludingSleep() const noexcept { return _timeIncludingSleep; }

    // Raised when the world has come to rest.
    vx::Event<> FellAsleep;

    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct EntityEntry {
        IInitializedInPhysicWorldUpdate* entity = nullptr;
        // Keeps an engine object's memory valid while it waits; a destroyed one is still
        // initialised, and leaves the updates at their next walk.
        vx::ObjectRef<vx::Object> object;
    };
    struct ProcessedEntry {
        IProcessedInPhysicWorldUpdate* entity = nullptr;
        vx::ObjectRef<vx::Object> object;
        // The entity as an engine component (none for other entities), found once when it joins,
        // so the per-step walk needs no casts.
        const Engine::Component* component = nullptr;
        // A null entity, a destroyed engine object, or a component whose scene object was destroyed.
        bool IsGone() const noexcept;
    };

    // Changing it is allowed in the fixed step only.
    void SetIsWorldAwake(bool value);
    void EnsureMinimumSleepDelay(const std::string& responsible);
    void UpdateEntities();
    void RunRestTest();

    bool _isWorldAwake = false;
    std::int32_t _sleepEventPostponedUntil = GLOBAL_SLEEP_DELAY;
    std::string _worldIsWaitingFor;
    std::int32_t _time = 0;
    std::int32_t _timeIncludingSleep = 0;
    // Shared by processing ids and body ids; the first id handed out is 1.
    std::int32_t _lastAssignedBodyId = 0;
    // The rest test runs on every 11th awake step.
    Utils::FixedStepPeriodicOperation _sleepCheck{10, 0};
    // Ascending processing id: the order of the per-step updates.
    std::map<std::int32_t, ProcessedEntry> _existingEntities;
    std::list<EntityEntry> _newEntitiesToRegister;
    // Entities found gone during the walk, removed after it.
    std::vector<std::int32_t> _idsToRemove;
    bool _enabledInThisFrame = false;
};

} // namespace Vexlings::Game::Battlefield::Core
