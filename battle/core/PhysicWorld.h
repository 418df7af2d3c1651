#pragma once
// The battle's fixed-step world: it hands out processing ids to simulation entities, updates them
// once per physics step in ascending id, tracks the scene's rigid bodies, counts the steps it is
// awake (the clock of every simulated delay) and falls asleep once nothing moves and nothing keeps
// it awake, which moves the battle on. Both devices of a match must walk the same entities in the
// same order on the same frames, and reach rest on the same frame.
//
// Within one engine fixed step the world's step runs among the components' fixed handlers; the 2D
// physics engine advances the bodies afterwards and delivers its reports after that, so code that
// reacts to contacts queues its work for the entities' next update.

#include "runtime/FixedStepPeriodicOperation.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"
#include "runtime/SingletonBehaviour.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/effectors/BuoyancyEffector2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class PhysicsWorld2D;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class PhysicWorld : public Utils::SingletonBehaviour<PhysicWorld> {
public:
    static constexpr bool kCanBeSearchedInScene = true;
    static constexpr Utils::AllowedScenesAttribute kAllowedScenes{Utils::Scene::Battlefield};

    // The four sets of global solver settings a scene may run with.
    VX_ENUM_IN_CLASS(PhysicsPresets, std::uint8_t, (MaxPerformances, 0), (Default, 1), (MaxStability, 2),
                     (StabilityValidation, 3));

    // One set of solver settings. The speed limits are caps on a body's motion in one step (units and
    // degrees); Box2D is built with the largest of them and the physics layer applies a smaller one.
    // The corrections, Baumgarte factors and contact offset are compile-time constants of Box2D
    // 2.4.1 with the same values; with the iterations, the restitution threshold, the sleep
    // tolerances, the time to sleep, gravity and the speed limits reach the engine.
    struct PhysicsPreset {
        std::uint8_t VelocityIterations = 8;
        std::uint8_t PositionIterations = 3;
        float VelocityThreshold = 1.0f;
        float MaxLinearCorrection = 0.2f;
        float MaxAngularCorrection = 8.0f;
        float MaxTranslationSpeed = 100.0f;
        float MaxRotationSpeed = 360.0f;
        float MinPenetrationForPenalty = 0.01f;
        float BaumgarteScale = 0.2f;
        float BaumgarteTimeOfImpactScale = 0.75f;
        float TimeToSleep = 0.5f;
        float LinearSleepTolerance = 0.01f;
        float AngularSleepTolerance = 8.0f;
        Engine::Vector2 Gravity{0.0f, -9.81f};
    };
    // The table of the four presets, built once.
    static const PhysicsPreset& GetPreset(PhysicsPresets preset);

    // Bodies whose object carries this tag keep the world awake but stay out of the camera's area.
    static constexpr const char* IGNORE_MOVING_OBJECT_TAG = "IgnoredByCamera";
    // The margin the collider rescaling keeps around outlines.
    static constexpr float COLLIDER_MARGIN = 0.005f;
    // The frames a waking world, a new body or a moving body keeps the world from falling asleep.
    static constexpr std::int32_t GLOBAL_SLEEP_DELAY = 20;
    static constexpr std::int32_t FRAMES_BETWEEN_CHANGING_SLEEP_THRESHOLD = 30;

    // Editor-tunable water settings (scenes with water only).
    float WaterIncrementStep = 1.0f;
    float MaxWaterHeight = -8.3f;
    float WaterIncrementDuration = 2.0f;

    // Queues the entity; it receives its processing id at the world's next step. An entity queued or
    // updated already is not registered again (logged). An entity that is not an engine object must
    // outlive the world.
    void RegisterNewEntity(IInitializedInPhysicWorldUpdate* entity);
    // Queues the body for tracking from the next step, postpones sleep and returns the body's id, taken
    // from the counter of the processing ids. Simulation code only.
    std::int32_t RegisterNewBody(Engine::Rigidbody2D* body);
    // Tracks the queued bodies, then initialises the queued entities in registration order, at most
    // countLimit + 1 of them (0: no limit); a disabled component keeps its place until it is enabled.
    // True while some entities still wait.
    bool InitializeNewEntities(int countLimit);
    // The rest test then runs on every 5th awake step instead of every 11th.
    void SetMoreFrequentSleepCheck();
    // Raises the water's target by one increment, up to MaxWaterHeight; the world stays awake while it
    // rises. Scenes with water only.
    void IncreaseWaterLevel();
    // The box around the bodies that moved at the latest rest test (all zero when none did).
    Engine::Bounds GetMovingBodiesArea();

    // Steps counted while the world is awake. These static forms reach the single world, which must
    // exist.
    static std::int32_t Time();
    // Seconds of awake steps, and of every step of the enabled world.
    static float RunningTime();
    static float RunningTimeIncludingSleep();
    static PhysicsPresets CurrentPhysicsPreset();
    // Applies the preset to the engine; inside the fixed step only.
    static void SetCurrentPhysicsPreset(PhysicsPresets preset);
    // Keeps the world awake at least until frame Time + framesToEnsureAwaken + 2. Inside the fixed
    // step only.
    static void EnsureAwake(std::int32_t framesToEnsureAwaken, const std::string& responsible);
    // The same with the responsible given in two parts (a kind and a name, say), put together only
    // when the postponement grows.
    static void EnsureAwake(std::int32_t framesToEnsureAwaken, std::string_view responsible, std::string_view responsibleName);
    // True when the body is missing, when its motion stays within the sleep tolerances in force, or
    // once the enforced sleep's frame has passed.
    static bool IsSupposedToSleep(const Engine::Rigidbody2D* body);
    // The entity (or, with deregisterEntireGameObject, every updated entity of its object) leaves the
    // updates at the next step. Nothing without a world.
    static void DeregisterEntity(IProcessedInPhysicWorldUpdate* entity, bool deregisterEntireGameObject = false);
    // The body is no longer tracked from the next step. Nothing without a world.
    static void DeregisterBody(Engine::Rigidbody2D* body);

    bool IsWorldAwake() const noexcept { return _isWorldAwake; }
    bool IsStabilizing() const noexcept { return _isStabilizing; }
    // What the world waits for before it may fall asleep (the reason of the latest postponement).
    const std::string& WorldIsWaitingFor() const noexcept { return _worldIsWaitingFor; }
    float MovingBodiesImportance() const noexcept { return _movingBodiesImportance; }
    bool LastMovingBodiesAreaWasRetrieved() const noexcept { return _lastMovingBodiesAreaWasRetrieved; }
    const std::vector<vx::ObjectRef<Engine::Rigidbody2D>>& TrackedBodies() const noexcept { return _bodies; }
    // Every step of the enabled world, asleep or awake.
    std::int32_t TimeIncludingSleep() const noexcept { return _timeIncludingSleep; }
    // The rest thresholds in force (degrees per second; the linear one squared).
    float AngularSleepTolerance() const noexcept { return _angularSleepTolerance; }
    float SqrLinearSleepTolerance() const noexcept { return _sqrLinearSleepTolerance; }

    // The scene's water (a buoyancy effector whose surface rises); none in scenes without water. Its
    // present surface is the level it keeps until asked to rise.
    void SetWaterEffector(vx::ObjectRef<Engine::BuoyancyEffector2D> water);

    // Raised when the world has come to rest; the battle moves on from it.
    vx::Event<> FellAsleep;
    vx::Event<> Awake;
    // Raised with the new value when the world starts or stops playing out a long shot at high speed.
    vx::Event<bool> StabilizationChanged;

    void InitializeOnStart() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Once destroyed: lets go of the entities and bodies it tracked and of its handlers.
    void ReleaseReferences() override;

private:
    struct EntityEntry {
        IInitializedInPhysicWorldUpdate* entity = nullptr;
        // Keeps an engine object's memory valid while it waits; a destroyed one is still
        // initialised, and leaves the updates at their next walk.
        vx::ObjectRef<vx::Object> object;
        // The entity as an engine component (none for other entities), found once at registration.
        const Engine::Component* component = nullptr;
    };
    struct ProcessedEntry {
        std::int32_t id = 0;
        IProcessedInPhysicWorldUpdate* entity = nullptr;
        vx::ObjectRef<vx::Object> object;
        // The entity as an engine component (none for other entities), found once when it joins,
        // so the per-step walk needs no casts.
        const Engine::Component* component = nullptr;
        // The component's scene object, found once when it joins (none while the component has no
        // object yet). A component is attached once and for good and keeps its object's memory, so
        // the walk reads the object's state from here, without waiting for the component's memory
        // first, and can fetch both ahead of its cursor.
        const vx::Object* sceneObject = nullptr;
        // A destroyed engine object, or a component whose scene object was destroyed (a component is
        // its own engine object). The reference keeps a destroyed object's memory, so the component may
        // still be asked. An entry always holds an entity.
        bool IsGone() const noexcept {
            if (component == nullptr) return object.has_value() && !object.alive();
            const vx::Object* owner = sceneObject != nullptr ? sceneObject : component->gameObjectPtr();
            return component->IsDestroyed() || vx::IsNullOrFakeNull(owner);
        }
    };


    Engine::PhysicsWorld2D* EngineWorld() const;
    // Changing it is allowed in the fixed step only. A failing handler of Awake or FellAsleep does not
    // keep the change from completing; its error leaves afterwards.
    void SetIsWorldAwake(bool value);
    void SetIsStabilizing(bool value);
    // Postpones sleep to GLOBAL_SLEEP_DELAY steps from now unless it is postponed further already; the
    // reason (responsible followed by suffix) is written down only when the delay grows.
    void EnsureMinimumSleepDelay(std::string_view responsible, std::string_view suffix = {});
    void UpdateEntities();
    void RemoveQueuedBodiesAndEntities();
    void RunRestTest();
    void SetAllBodiesAsleep();
    void ApplyNewSleepThresholds(bool force);
    void ResetSleepThresholds();
    void ApplyEngineSleepTolerances(float angular, float linear);
    void ReadSleepTolerancesFromEngine();
    bool IsAlreadyRegistered(const IInitializedInPhysicWorldUpdate* entity) const;
    using Entries = std::vector<ProcessedEntry>;
    // The entry of the id in the list, or the place where it belongs.
    static Entries::iterator EntryOf(Entries& entries, std::int32_t id);
    static Entries::const_iterator EntryOf(const Entries& entries, std::int32_t id);
    // The entity holding the id, in the updates or set aside; none when no entity holds it.
    const ProcessedEntry* FindEntry(std::int32_t id) const;
    // Puts the entry in the updates at its id's place. An entry that joins behind the walk's cursor
    // moves the cursor on, so that it waits for the next walk as it did at its place in the order.
    void AddToWalk(ProcessedEntry entry, bool behindCursorWaits);
    // Moves the entities of a list set aside (the dormant or the idle ones) that are no longer marked
    // aside, having woken or been given work, back into the updates.
    void TakeBackWoken(Entries& aside, bool (IProcessedInPhysicWorldUpdate::*stillAside)() const noexcept);
    // Queues for removal, as the walk would have on passing them, the idle entities set aside whose
    // places lie between the two ids and that are gone; true when it found one.
    bool QueueGoneIdleEntities(std::int32_t after, std::int32_t before);
    bool EraseEntry(std::int32_t id);
    void RaiseWorldEvent(const vx::Event<>& event, std::exception_ptr& failure);

    bool _isWorldAwake = false;
    std::int32_t _sleepEventPostponedUntil = GLOBAL_SLEEP_DELAY;
    std::string _worldIsWaitingFor;
    PhysicsPresets _currentPhysicsPreset = PhysicsPresets::Default;
    std::int32_t _time = 0;
    std::int32_t _timeIncludingSleep = 0;
    // Shared by processing ids and body ids; the first id handed out is 1.
    std::int32_t _lastAssignedBodyId = 0;
    vx::ObjectRef<Engine::BuoyancyEffector2D> _waterEffector;
    float _desiredWaterLevel = 0.0f;
    float _waterIncrementPerFrame = 0.0f;
    Engine::Bounds _movingBodiesArea;
    float _movingBodiesImportance = 0.0f;
    bool _lastMovingBodiesAreaWasRetrieved = false;
    float _lastTotalMovementAmountForCamera = 0.0f;
    std::int32_t _lastItemsConsideredByCameraCount = 0;
    float _angularSleepTolerance = 0.0f;
    float _sqrLinearSleepTolerance = 0.0f;
    std::vector<vx::ObjectRef<Engine::Rigidbody2D>> _bodies;
    // The rest test runs on every 11th awake step.
    Utils::FixedStepPeriodicOperation _sleepCheck{10, 0};
    std::vector<vx::ObjectRef<Engine::Rigidbody2D>> _newBodiesToRegister;
    std::vector<const Engine::Rigidbody2D*> _bodiesToRemove;
    // Ascending processing id, one entry an id: the order of the per-step updates. Ids are handed out
    // in ascending order, so a new entity joins at the end. A dormant entity that wakes by itself
    // when it is switched on or destroyed waits in _dormantEntities instead (ascending id too) until
    // it wakes, so that a step walks only the entities that may have something to do.
    Entries _existingEntities;
    Entries _dormantEntities;
    // Likewise the idle engine components (ascending id), until they are given work. The walk still
    // drops one at the walk that passes its place once it is gone, as it would in the updates.
    Entries _idleEntities;
    // The walk's next entry while the entities are being updated.
    std::size_t _walkCursor = 0;
    bool _walking = false;
    // SetAsideWakes when the set-aside list was last looked through, IdleWakes when the idle list was.
    std::uint64_t _seenSetAsideWakes = 0;
    std::uint64_t _seenIdleWakes = 0;
    // The engine's count of destructions at which every entry of the idle list was found standing: the
    // walk need not ask them while the count stays. None matches at first.
    std::uint64_t _idleStandingAtDestructions = std::numeric_limits<std::uint64_t>::max();
    // Whether every entry of the updates was found standing (not gone) while the engine's count of
    // destructions was _standingAtDestructions: the walk then need not ask them again while that
    // count stays. An entry that joins the updates clears it.
    bool _entriesStanding = false;
    std::uint64_t _standingAtDestructions = 0;
    std::list<EntityEntry> _newEntitiesToRegister;
    std::vector<std::int32_t> _entitiesToRemove;
    // Entities found gone during the walk, removed after it without waking the world.
    std::vector<std::int32_t> _idsToRemove;
    bool _enabledInThisFrame = false;
    float _initialLinearSleepThreshold = 0.0f;
    float _initialAngularSleepThreshold = 0.0f;
    float _maxLinearSleepThresholdMultiplier = 1.4f;
    float _maxAngularSleepThresholdMultiplier = 5.0f;
    float _sleepThresholdStartDelay = 8.0f;
    float _sleepThresholdMaxDelay = 30.0f;
    float _sleepEnforcerDespiteMovementDelay = 180.0f;
    std::int32_t _sleepThresholdStartFrame = std::numeric_limits<std::int32_t>::max();
    std::int32_t _sleepThresholdMaxFrame = std::numeric_limits<std::int32_t>::max();
    std::int32_t _sleepEnforcerDespiteMovementFrame = std::numeric_limits<std::int32_t>::max();
    bool _isStabilizing = false;
    std::int32_t _framesBeforeNextSleepThresholdIsSet = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
