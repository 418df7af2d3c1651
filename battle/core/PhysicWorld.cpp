#include "battle/core/PhysicWorld.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/logging/MatchLoggerExtensions.h"
#include "utils/extensions/EventExtensions.h"
#include "runtime/NumberExtensions.h"

#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Debug.h"
#include "engine/core/ObjectCast.h"
#include "engine/core/ObjectDestructions.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/effectors/BuoyancyEffector2D.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SolverPreset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Vexlings::Game::Battlefield::Core {
namespace {

using Utils::ExecutionCycle;
using Utils::ExecutionFlow;
using Utils::MatchLogger;
using Utils::ExtensionMethods::SecondsToFrames;

constexpr ExecutionCycle kSimulationCycles = ExecutionCycle::FixedUpdate | ExecutionCycle::PhysicWorldUpdates;
const Engine::Vector2 kMinMovingBodiesAreaSize{4.0f, 3.0f};
const Engine::Vector2 kMovingBodiesAreaPadding{10.0f, 6.0f};
// How many entries ahead of its cursor the entity walk asks for the memory it is about to read.
constexpr std::size_t kWalkLookAhead = 3;

// The registrations and removals cast the same few entity types over and over (every block, joint
// and shot of a battle), so the casts go through the engine's cast that remembers each type's answer
// instead of walking the class hierarchy every time.
vx::ObjectRef<vx::Object> ObjectOf(IInitializedInPhysicWorldUpdate* entity) {
    return vx::ObjectRef<vx::Object>(Engine::ObjectCast<vx::Object>(entity));
}

// The short name of the entity's type, worked out once a type: every initialisation writes it to the
// match log. Main thread only, like the registrations.
const std::string& TypeNameOf(const IInitializedInPhysicWorldUpdate& entity) {
    static std::map<std::type_index, std::string> names;
    const std::type_index type(typeid(entity));
    auto found = names.find(type);
    if (found == names.end()) found = names.emplace(type, vx::ShortTypeName(typeid(entity))).first;
    return found->second;
}

inline bool IsMissing(const vx::ObjectRef<Engine::Rigidbody2D>& body) {
    return !body.alive() || vx::IsNullOrFakeNull(body->gameObjectPtr());
}

bool IsEmpty(const Engine::Bounds& area) {
    return area.center.x == 0.0f && area.center.y == 0.0f && area.center.z == 0.0f && area.size.x == 0.0f &&
           area.size.y == 0.0f && area.size.z == 0.0f;
}

// lerp(a, b, t) with t clamped to 0..1, single precision.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Whether a battle status is one in which a long motion is played out (threshold ramp, enforced sleep).
bool IsResolvingAnAttack() {
    if (!Match::IsCurrentlyInstanced()) return false;
    const MatchStatus* status = Match::Singleton()->Status();
    if (status == nullptr) return false;
    const MatchStatuses current = status->Current();
    return current == MatchStatuses::Shoot || current == MatchStatuses::Effects ||
           current == MatchStatuses::SpecialMove;
}

} // namespace

const PhysicWorld::PhysicsPreset& PhysicWorld::GetPreset(PhysicsPresets preset) {
    static const std::array<PhysicsPreset, 4> table = [] {
        std::array<PhysicsPreset, 4> presets{};
        auto set = [&](PhysicsPresets which, std::uint8_t velocity, std::uint8_t position, float threshold,
                       float angular, float timeToSleep, float linear) {
            PhysicsPreset& p = presets[static_cast<std::size_t>(which)];
            p.VelocityIterations = velocity;
            p.PositionIterations = position;
            p.VelocityThreshold = threshold;
            p.AngularSleepTolerance = angular;
            p.TimeToSleep = timeToSleep;
            p.LinearSleepTolerance = linear;
        };
        set(PhysicsPresets::MaxPerformances, 8, 3, 1.0f, 8.0f, 0.5f, 0.01f);
        set(PhysicsPresets::Default, 14, 3, 2.0f, 6.0f, 0.03f, 0.1f);
        set(PhysicsPresets::MaxStability, 50, 20, 10.0f, 10.0f, 0.01f, 0.2f);
        set(PhysicsPresets::StabilityValidation, 14, 3, 2.0f, 3.0f, 0.3f, 0.05f);
        return presets;
    }();
    const auto index = static_cast<std::size_t>(preset);
    if (index >= table.size()) throw vx::ArgumentOutOfRangeException("preset", "Unknown physics preset");
    return table[index];
}

Engine::PhysicsWorld2D* PhysicWorld::EngineWorld() const {
    const Engine::SceneObject* object = gameObjectPtr();
    if (vx::IsNullOrFakeNull(object)) return nullptr;
    return &Engine::PhysicsScene2D::For(object->scene()).world();
}

// --- Registration -------------------------------------------------------------------------------

bool PhysicWorld::IsAlreadyRegistered(const IInitializedInPhysicWorldUpdate* entity) const {
    for (const EntityEntry& entry : _newEntitiesToRegister)
        if (entry.entity == entity) return true;
    const int id = entity->EntityProcessingId();
    if (id == 0) return false;
    if (const ProcessedEntry* found = FindEntry(id)) return found->entity == entity;
    // Initialised already without joining the updates: it has its id for good.
    const auto* processed = dynamic_cast<const IProcessedInPhysicWorldUpdate*>(entity);
    return processed == nullptr || !processed->RequiresPhysicWorldUpdateProcessing();
}

void PhysicWorld::RegisterNewEntity(IInitializedInPhysicWorldUpdate* entity) {
    // A second registration would give the entity a second id and a second place in the updates,
    // which would then run it twice per step.
    if (entity != nullptr && IsAlreadyRegistered(entity)) {
        Engine::Debug::LogWarning(
            vx::Format("{0} is already registered in the physics world; ignoring the new registration",
                       TypeNameOf(*entity)),
            this);
        return;
    }
    _newEntitiesToRegister.push_back(EntityEntry{entity, ObjectOf(entity), Engine::ObjectCast<const Engine::Component>(entity)});
}

std::int32_t PhysicWorld::RegisterNewBody(Engine::Rigidbody2D* body) {
    _newBodiesToRegister.emplace_back(body);
    const std::string_view name = vx::IsNullOrFakeNull(body) || vx::IsNullOrFakeNull(body->gameObjectPtr())
                                      ? std::string_view("null")
                                      : std::string_view(body->gameObjectPtr()->name());
    EnsureMinimumSleepDelay(name, " being registered");
    return ++_lastAssignedBodyId;
}

bool PhysicWorld::InitializeNewEntities(int countLimit) {
    for (const auto& body : _newBodiesToRegister) {
        if (IsMissing(body)) continue;
        if (std::find(_bodies.begin(), _bodies.end(), body) != _bodies.end()) continue;
        _bodies.push_back(body);
        SetIsWorldAwake(true);
    }
    _newBodiesToRegister.clear();

    int initialized = 0;
    for (auto it = _newEntitiesToRegister.begin(); it != _newEntitiesToRegister.end();) {
        if (it->entity == nullptr) {
            it = _newEntitiesToRegister.erase(it);
            continue;
        }
        // A disabled component waits for its enabling; the entities behind it go ahead.
        if (const Engine::Component* component = it->component;
            component != nullptr && !component->IsDestroyed() && !component->enabled()) {
            ++it;
            continue;
        }
        const EntityEntry entry = *it;
        it = _newEntitiesToRegister.erase(it);
        try {
            entry.entity->InitializeInFixedUpdate(++_lastAssignedBodyId);
            Utils::MatchLoggerExtensions::LogMatchInfo(entry.entity, "INITIALIZED {0}: ", TypeNameOf(*entry.entity));
            ++initialized;
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
        SetIsWorldAwake(true);
        if (auto* processed = Engine::ObjectCast<IProcessedInPhysicWorldUpdate>(entry.entity);
            processed != nullptr && processed->RequiresPhysicWorldUpdateProcessing()) {
            const std::int32_t id = processed->EntityProcessingId();
            const vx::Object* sceneObject = entry.component != nullptr ? entry.component->gameObjectPtr() : nullptr;
            ProcessedEntry joining{id, processed, entry.object, entry.component, sceneObject};
            // An entity that reports an id taken already replaces the holder of the id, in the holder's
            // place in the updates.
            if (const auto at = EntryOf(_existingEntities, id); at != _existingEntities.end() && at->id == id) {
                *at = std::move(joining);
                _entriesStanding = false;
            } else if (const auto aside = EntryOf(_dormantEntities, id); aside != _dormantEntities.end() && aside->id == id) {
                aside->entity->TakeBack();
                _dormantEntities.erase(aside);
                AddToWalk(std::move(joining), true);
            } else if (const auto idle = EntryOf(_idleEntities, id); idle != _idleEntities.end() && idle->id == id) {
                idle->entity->TakeBackFromIdle();
                _idleEntities.erase(idle);
                AddToWalk(std::move(joining), true);
            } else {
                AddToWalk(std::move(joining), false);
            }
        }
        if (countLimit > 0 && initialized > countLimit) break;
    }
    return !_newEntitiesToRegister.empty();
}

PhysicWorld::Entries::iterator PhysicWorld::EntryOf(Entries& entries, std::int32_t id) {
    const auto at = EntryOf(std::as_const(entries), id);
    return entries.begin() + (at - entries.cbegin());
}

PhysicWorld::Entries::const_iterator PhysicWorld::EntryOf(const Entries& entries, std::int32_t id) {
    // Mostly the newest entity: checked first, the search skipped.
    if (entries.empty() || entries.back().id < id) return entries.end();
    return std::lower_bound(entries.begin(), entries.end(), id,
                            [](const ProcessedEntry& entry, std::int32_t wanted) { return entry.id < wanted; });
}

const PhysicWorld::ProcessedEntry* PhysicWorld::FindEntry(std::int32_t id) const {
    if (const auto at = EntryOf(_existingEntities, id); at != _existingEntities.end() && at->id == id) return &*at;
    if (const auto at = EntryOf(_dormantEntities, id); at != _dormantEntities.end() && at->id == id) return &*at;
    if (const auto at = EntryOf(_idleEntities, id); at != _idleEntities.end() && at->id == id) return &*at;
    return nullptr;
}

void PhysicWorld::AddToWalk(ProcessedEntry entry, bool behindCursorWaits) {
    const auto at = EntryOf(_existingEntities, entry.id);
    const auto index = static_cast<std::size_t>(at - _existingEntities.begin());
    _existingEntities.insert(at, std::move(entry));
    _entriesStanding = false;
    if (behindCursorWaits && _walking && index < _walkCursor) ++_walkCursor;
}

void PhysicWorld::TakeBackWoken(Entries& aside, bool (IProcessedInPhysicWorldUpdate::*stillAside)() const noexcept) {
    for (auto it = aside.begin(); it != aside.end();) {
        if ((it->entity->*stillAside)()) {
            ++it;
            continue;
        }
        ProcessedEntry woken = std::move(*it);
        it = aside.erase(it);
        // At its place in the order: behind the walk's cursor it was passed already, and waits for the
        // next walk as it would have waited there.
        AddToWalk(std::move(woken), true);
    }
}

bool PhysicWorld::QueueGoneIdleEntities(std::int32_t after, std::int32_t before) {
    bool found = false;
    for (auto it = EntryOf(_idleEntities, after + 1); it != _idleEntities.end() && it->id < before; ++it) {
        if (!it->IsGone()) continue;
        _idsToRemove.push_back(it->id);
        found = true;
    }
    return found;
}

bool PhysicWorld::EraseEntry(std::int32_t id) {
    if (const auto found = EntryOf(_existingEntities, id); found != _existingEntities.end() && found->id == id) {
        _existingEntities.erase(found);
        return true;
    }
    if (const auto found = EntryOf(_dormantEntities, id); found != _dormantEntities.end() && found->id == id) {
        found->entity->TakeBack();
        _dormantEntities.erase(found);
        return true;
    }
    if (const auto found = EntryOf(_idleEntities, id); found != _idleEntities.end() && found->id == id) {
        found->entity->TakeBackFromIdle();
        _idleEntities.erase(found);
        return true;
    }
    return false;
}

void PhysicWorld::DeregisterEntity(IProcessedInPhysicWorldUpdate* entity, bool deregisterEntireGameObject) {
    if (!IsCurrentlyInstanced() || entity == nullptr) return;
    PhysicWorld* world = Singleton();
    if (!deregisterEntireGameObject) {
        world->_entitiesToRemove.push_back(entity->EntityProcessingId());
        return;
    }
    const auto* component = Engine::ObjectCast<const Engine::Component>(entity);
    if (component == nullptr || vx::IsNullOrFakeNull(component->gameObjectPtr())) return;
    for (const auto& other : component->gameObjectPtr()->components()) {
        if (!other.alive()) continue;
        if (const auto* processed = Engine::ObjectCast<const IProcessedInPhysicWorldUpdate>(other.get()))
            world->_entitiesToRemove.push_back(processed->EntityProcessingId());
    }
}

void PhysicWorld::DeregisterBody(Engine::Rigidbody2D* body) {
    if (!IsCurrentlyInstanced()) return;
    Singleton()->_bodiesToRemove.push_back(body);
}

// --- Clocks and presets -------------------------------------------------------------------------

std::int32_t PhysicWorld::Time() { return Singleton()->_time; }

float PhysicWorld::RunningTime() { return Match::FIXED_DELTA_TIME * static_cast<float>(Singleton()->_time); }

float PhysicWorld::RunningTimeIncludingSleep() {
    return Match::FIXED_DELTA_TIME * static_cast<float>(Singleton()->_timeIncludingSleep);
}

PhysicWorld::PhysicsPresets PhysicWorld::CurrentPhysicsPreset() { return Singleton()->_currentPhysicsPreset; }

void PhysicWorld::SetCurrentPhysicsPreset(PhysicsPresets preset) {
    PhysicWorld* world = Singleton();
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::FixedUpdate, world->gameObjectPtr());
    const PhysicsPreset& values = GetPreset(preset);
    Engine::PhysicsWorld2D* engine = world->EngineWorld();
    if (engine != nullptr) {
        Engine::SolverPreset2D solver = engine->Preset();
        solver.angularSleepTolerance = values.AngularSleepTolerance;
        solver.linearSleepTolerance = values.LinearSleepTolerance;
        solver.positionIterations = values.PositionIterations;
        solver.timeToSleep = values.TimeToSleep;
        solver.velocityIterations = values.VelocityIterations;
        solver.restitutionThreshold = values.VelocityThreshold;
        solver.maxTranslationPerStep = values.MaxTranslationSpeed;
        solver.maxRotationPerStep = values.MaxRotationSpeed;
        engine->SetGravity(values.Gravity);
        engine->SetPreset(solver);
    }
    world->_currentPhysicsPreset = preset;
    world->ReadSleepTolerancesFromEngine();
    world->_initialAngularSleepThreshold = world->_angularSleepTolerance;
    world->_initialLinearSleepThreshold = engine != nullptr ? engine->Preset().linearSleepTolerance
                                                            : values.LinearSleepTolerance;
}

void PhysicWorld::ReadSleepTolerancesFromEngine() {
    const Engine::PhysicsWorld2D* engine = EngineWorld();
    const Engine::SolverPreset2D solver = engine != nullptr ? engine->Preset() : Engine::SolverPreset2D{};
    _angularSleepTolerance = solver.angularSleepTolerance;
    _sqrLinearSleepTolerance = solver.linearSleepTolerance * solver.linearSleepTolerance;
}

void PhysicWorld::ApplyEngineSleepTolerances(float angular, float linear) {
    Engine::PhysicsWorld2D* engine = EngineWorld();
    if (engine == nullptr) return;
    Engine::SolverPreset2D solver = engine->Preset();
    solver.angularSleepTolerance = angular;
    solver.linearSleepTolerance = linear;
    engine->SetPreset(solver);
}

// --- Awake and asleep ---------------------------------------------------------------------------

void PhysicWorld::EnsureAwake(std::int32_t framesToEnsureAwaken, const std::string& responsible) {
    EnsureAwake(framesToEnsureAwaken, std::string_view(responsible), std::string_view());
}

void PhysicWorld::EnsureAwake(std::int32_t framesToEnsureAwaken, std::string_view responsible, std::string_view responsibleName) {
    PhysicWorld* world = Singleton();
    ExecutionFlow::EnsureItIsPerformedIn(kSimulationCycles, world->gameObjectPtr());
    const std::int32_t target = world->_time + framesToEnsureAwaken + 2;
    if (world->_sleepEventPostponedUntil < target) {
        world->_sleepEventPostponedUntil = target;
        world->_worldIsWaitingFor.assign(responsible).append(responsibleName);
        MatchLogger::LogFormat("PhysicsWorld EnsureAwake until frame #{0}. Responsible: {1}", target, world->_worldIsWaitingFor);
    }
    // The cycle is checked above; awake, there is nothing more to do.
    if (!world->_isWorldAwake) world->SetIsWorldAwake(true);
}

bool PhysicWorld::IsSupposedToSleep(const Engine::Rigidbody2D* body) {
    if (vx::IsNullOrFakeNull(body) || vx::IsNullOrFakeNull(body->gameObjectPtr())) return true;
    // The tolerances in force in the body's scene: the world keeps the engine's and its own equal.
    Engine::SolverPreset2D preset;
    if (const auto* physics = Engine::PhysicsScene2D::Find(body->gameObjectPtr()->scene())) preset = physics->world().Preset();
    const float linear = preset.linearSleepTolerance;
    // A body spinning either way is moving: the turning direction gives no rest.
    if (std::abs(body->angularVelocity()) <= preset.angularSleepTolerance &&
        body->velocity().sqrMagnitude() <= linear * linear)
        return true;
    return IsCurrentlyInstanced() && Singleton()->_time > Singleton()->_sleepEnforcerDespiteMovementFrame;
}

void PhysicWorld::RaiseWorldEvent(const vx::Event<>& event, std::exception_ptr& failure) {
    try {
        Utils::ExtensionMethods::SafeInvoke(event);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
}

void PhysicWorld::SetIsWorldAwake(bool value) {
    ExecutionFlow::EnsureItIsPerformedIn(kSimulationCycles, gameObjectPtr());
    if (value == _isWorldAwake) return;
    _isWorldAwake = value;
    MatchLogger::Log(value ? "PHYSICS WORLD IS NOW AWAKE" : "PHYSICS WORLD IS NOW ASLEEP");
    // A failing handler is logged by the safe invocation; the change itself always completes, so that
    // the world never stays half asleep (thresholds raised, rest test not restarted, water running),
    // and the error leaves afterwards.
    std::exception_ptr failure;
    if (value) {
        EnsureMinimumSleepDelay("IsWorldAwake being set to true");
        _sleepThresholdStartFrame = _time + SecondsToFrames(_sleepThresholdStartDelay);
        _sleepThresholdMaxFrame = _time + SecondsToFrames(_sleepThresholdMaxDelay);
        _sleepEnforcerDespiteMovementFrame = _time + SecondsToFrames(_sleepEnforcerDespiteMovementDelay);
        RaiseWorldEvent(Awake, failure);
    } else {
        MatchLogger::Log("Invoking FellAsleep..");
        SetIsStabilizing(false);
        RaiseWorldEvent(FellAsleep, failure);
        MatchLogger::Log("FellAsleep invoked");
        _worldIsWaitingFor.clear();
        _sleepCheck.Reset();
        ResetSleepThresholds();
    }
    if (_waterEffector.alive()) _waterEffector->SetEnabled(_isWorldAwake);
    if (failure) std::rethrow_exception(failure);
}

void PhysicWorld::SetIsStabilizing(bool value) {
    if (value == _isStabilizing) return;
    if (!Match::IsCurrentlyInstanced() || !Match::Singleton()->FullyInitialized() || ReplayManager::IsActive()) return;
    _isStabilizing = value;
    ExecutionFlow::SetTimeScale(value ? Match::MATCH_RESUMING_TIMESCALE : Match::INGAME_TIMESCALE);
    std::exception_ptr failure;
    try {
        Utils::ExtensionMethods::SafeInvoke(StabilizationChanged, value);
    } catch (...) {
        failure = std::current_exception();
    }
    const std::string line = vx::Format("IsStabilising changed, now: {0}", value);
    Engine::Debug::LogWarning(line, this);
    MatchLogger::Log(line);
    if (failure) std::rethrow_exception(failure);
}

void PhysicWorld::EnsureMinimumSleepDelay(std::string_view responsible, std::string_view suffix) {
    if (_time + GLOBAL_SLEEP_DELAY < _sleepEventPostponedUntil) return;
    _sleepEventPostponedUntil = _time + GLOBAL_SLEEP_DELAY;
    _worldIsWaitingFor.assign(responsible).append(suffix);
}

void PhysicWorld::SetAllBodiesAsleep() {
    for (const auto& body : _bodies)
        if (!IsMissing(body)) body->Sleep();
    SetIsWorldAwake(false);
}

void PhysicWorld::SetMoreFrequentSleepCheck() {
    _sleepCheck = Utils::FixedStepPeriodicOperation(4, _sleepCheck.CurrentStep());
    MatchLogger::Log("SetMoreFrequentSleepCheck()");
}

// --- The step -----------------------------------------------------------------------------------

void PhysicWorld::FixedUpdate() {
    std::exception_ptr escaped;
    try {
        ExecutionFlow::NotifyPhysicWorldUpdatesStart();
        UpdateEntities();
    } catch (...) {
        escaped = std::current_exception();
    }
    // The fixed-step actions run after the entity updates, also when they failed.
    ExecutionFlow::NotifyPhysicWorldUpdatesEnd();
    if (escaped) std::rethrow_exception(escaped);

    InitializeNewEntities(0);
    RemoveQueuedBodiesAndEntities();
    if (_enabledInThisFrame) {
        SetIsWorldAwake(true);
        _enabledInThisFrame = false;
    }
    ++_timeIncludingSleep;
    if (!_isWorldAwake) return;
    ++_time;

    if (_sleepThresholdStartFrame < _time && IsResolvingAnAttack()) {
        if (_time < _sleepThresholdMaxFrame) {
            ApplyNewSleepThresholds(false);
        } else if (_time == _sleepThresholdMaxFrame) {
            ApplyNewSleepThresholds(true);
            SetIsStabilizing(true);
        } else if (_time == _sleepEnforcerDespiteMovementFrame) {
            Engine::Debug::LogWarning("Enforced total sleep", this);
            SetAllBodiesAsleep();
            return;
        }
    }

    if (_waterEffector.alive() && _desiredWaterLevel > _waterEffector->surfaceLevel()) {
        float level = _waterEffector->surfaceLevel() + _waterIncrementPerFrame;
        if (level > _desiredWaterLevel) level = _desiredWaterLevel;
        _waterEffector->SetSurfaceLevel(level);
    }

    if (_sleepCheck.IsTimeToExecute()) RunRestTest();
}

void PhysicWorld::UpdateEntities() {
    // Registrations and removals made by the entities wait in their queues: the list is not
    // changed while it is walked, but for entities initialised meanwhile, which join at its end and
    // are updated in the same walk, and for the entities set aside, which leave when found dormant or
    // idle and come back at their place when they wake (during the walk too, by the updates before
    // them).
    struct WalkScope {
        PhysicWorld& world;
        explicit WalkScope(PhysicWorld& w) : world(w) {
            world._walking = true;
            world._walkCursor = 0;
        }
        ~WalkScope() { world._walking = false; }
    } scope(*this);
    // Whether an entry is gone changes only with a destruction. While the engine counts none since
    // every entry was last found standing, and none joined, the walk passes them by unasked; once
    // either happens, it asks each entry from there on, and the next walk asks them all.
    const std::uint64_t destructionsAtStart = Engine::ObjectDestructions::Count();
    // Entries found gone and not yet removed (a failed step leaves them) are asked again.
    const bool askAll = !(_entriesStanding && _standingAtDestructions == destructionsAtStart && _idsToRemove.empty());
    _entriesStanding = true;
    // The entries are contiguous but their entities and scene objects are not: asking for those of
    // the entries a few places ahead lets their memory arrive while the current one is updated,
    // instead of each entry waiting for its own in turn. A hint only: nothing is read.
    const auto fetchAhead = [this, askAll](std::size_t index) {
        if (index >= _existingEntities.size()) return;
        const ProcessedEntry& ahead = _existingEntities[index];
        __builtin_prefetch(ahead.component);
        __builtin_prefetch(ahead.entity);
        // The scene object is read only to learn whether the entry is gone.
        if (askAll) __builtin_prefetch(ahead.sceneObject);
    };
    for (std::size_t i = 0; i < kWalkLookAhead; ++i) fetchAhead(i);
    // The id of the latest entry walked: the idle entities set aside between it and the next entry
    // are passed when the walk moves on to that entry.
    std::int32_t passedId = 0;
    bool idleFoundGone = false;
    for (;;) {
        if (IProcessedInPhysicWorldUpdate::SetAsideWakes() != _seenSetAsideWakes) {
            _seenSetAsideWakes = IProcessedInPhysicWorldUpdate::SetAsideWakes();
            TakeBackWoken(_dormantEntities, &IProcessedInPhysicWorldUpdate::IsSetAside);
        }
        if (IProcessedInPhysicWorldUpdate::IdleWakes() != _seenIdleWakes) {
            _seenIdleWakes = IProcessedInPhysicWorldUpdate::IdleWakes();
            TakeBackWoken(_idleEntities, &IProcessedInPhysicWorldUpdate::IsSetAsideWhileIdle);
        }
        const std::size_t i = _walkCursor;
        const bool walkedAll = i >= _existingEntities.size();
        // An idle entity set aside is gone when it was destroyed before the walk passed its place, as
        // it would be found there in the updates; while nothing was destroyed, they all stand.
        if (!_idleEntities.empty() && Engine::ObjectDestructions::Count() != _idleStandingAtDestructions) {
            const std::int32_t nextId = walkedAll ? std::numeric_limits<std::int32_t>::max() : _existingEntities[i].id;
            if (QueueGoneIdleEntities(passedId, nextId)) idleFoundGone = true;
        }
        if (walkedAll) break;
        _walkCursor = i + 1;
        fetchAhead(i + kWalkLookAhead);
        const ProcessedEntry& entry = _existingEntities[i];
        passedId = entry.id;
        IProcessedInPhysicWorldUpdate* entity = entry.entity;
        const Engine::Component* component = entry.component;
        const bool ask = askAll || !_entriesStanding || component == nullptr ||
                         Engine::ObjectDestructions::Count() != destructionsAtStart;
        if (ask && entry.IsGone()) {
            _idsToRemove.push_back(entry.id);
            continue;
        }
        // An update that would change nothing is not made. An engine component waits aside meanwhile:
        // its end is told by the engine's count of destructions, which the walk watches for the list.
        if (entity->IsIdle()) {
            if (component != nullptr) {
                entity->SetAsideWhileIdle();
                ProcessedEntry idle = std::move(_existingEntities[i]);
                _existingEntities.erase(_existingEntities.begin() + static_cast<std::ptrdiff_t>(i));
                _walkCursor = i;
                _idleEntities.insert(EntryOf(_idleEntities, idle.id), std::move(idle));
            }
            continue;
        }
        if (component != nullptr && !component->enabled() && entity->IsDormant()) {
            // Skipped until it wakes; one that reports its waking waits aside meanwhile.
            if (entity->WakesWhenSwitchedOnOrDestroyed() && entity->SetAside()) {
                ProcessedEntry resting = std::move(_existingEntities[i]);
                _existingEntities.erase(_existingEntities.begin() + static_cast<std::ptrdiff_t>(i));
                _walkCursor = i;
                _dormantEntities.insert(EntryOf(_dormantEntities, resting.id), std::move(resting));
            }
            continue;
        }
        try {
            if (_isWorldAwake || entity->ProcessedWhileWorldSleeps()) entity->UpdateEntity();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
    if (Engine::ObjectDestructions::Count() == destructionsAtStart) {
        _standingAtDestructions = destructionsAtStart;
        // Each idle entity was found standing when set aside or passed, at this same count, or waits
        // for its removal.
        if (!idleFoundGone) _idleStandingAtDestructions = destructionsAtStart;
    } else {
        _entriesStanding = false;
    }
}

void PhysicWorld::RemoveQueuedBodiesAndEntities() {
    if (!_bodiesToRemove.empty()) {
        // Copied first: waking may run handlers that deregister more bodies.
        const std::vector<const Engine::Rigidbody2D*> bodies = std::move(_bodiesToRemove);
        _bodiesToRemove.clear();
        for (const Engine::Rigidbody2D* body : bodies) {
            const auto found = std::find_if(_bodies.begin(), _bodies.end(),
                                            [&](const vx::ObjectRef<Engine::Rigidbody2D>& b) { return b.get() == body; });
            if (found == _bodies.end()) continue;
            _bodies.erase(found);
            SetIsWorldAwake(true);
        }
    }
    if (!_entitiesToRemove.empty()) {
        const std::vector<std::int32_t> ids = std::move(_entitiesToRemove);
        _entitiesToRemove.clear();
        for (const std::int32_t id : ids)
            if (EraseEntry(id)) SetIsWorldAwake(true);
    }
    for (const std::int32_t id : _idsToRemove) EraseEntry(id);
    _idsToRemove.clear();
}

void PhysicWorld::RunRestTest() {
    const float threshold = _lastItemsConsideredByCameraCount >= 1
                                ? std::max(1.0f, _lastTotalMovementAmountForCamera /
                                                     static_cast<float>(_lastItemsConsideredByCameraCount) * 0.2f)
                                : 0.0f;
    _movingBodiesArea = Engine::Bounds();
    _lastTotalMovementAmountForCamera = 0.0f;
    _lastItemsConsideredByCameraCount = 0;
    _lastMovingBodiesAreaWasRetrieved = false;

    bool firstMovingBody = true;
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        const vx::ObjectRef<Engine::Rigidbody2D>& body = _bodies[i];
        if (IsMissing(body)) {
            _bodiesToRemove.push_back(body.get());
            continue;
        }
        if (body->IsSleeping()) continue;
        const float v = body->velocity().sqrMagnitude();
        const float w = body->angularVelocity();
        // Either turning direction counts as motion.
        const bool spinning = std::abs(w) > _angularSleepTolerance;
        if (!spinning && !(v > _sqrLinearSleepTolerance)) continue;

        const Engine::SceneObject& object = *body->gameObjectPtr();
        if (!object.CompareTag(IGNORE_MOVING_OBJECT_TAG)) {
            const float amount = v * 50.0f + std::abs(w / 300.0f);
            if (amount > threshold) {
                _lastTotalMovementAmountForCamera += std::min(amount, 1500.0f);
                const Engine::Vector2 p = body->position();
                const Engine::Vector3 position(p.x, p.y, 0.0f);
                if (IsEmpty(_movingBodiesArea)) _movingBodiesArea = Engine::Bounds(position, Engine::Vector3());
                else _movingBodiesArea.Encapsulate(position);
                ++_lastItemsConsideredByCameraCount;
            }
        }
        if (firstMovingBody) {
            firstMovingBody = false;
            // "Physics awake due to {0} (angular velocity is {1})", or the squared velocity, put
            // together straight in the log: it is written at most rest tests.
            MatchLogger::LogJoined("Physics awake due to ", object.name(),
                                   spinning ? " (angular velocity is " : " (squared velocity is ", spinning ? w : v, ")");
            EnsureMinimumSleepDelay(object.name(), " velocity over threshold");
        }
    }

    if (!IsEmpty(_movingBodiesArea)) {
        const Engine::Vector3 size = _movingBodiesArea.size;
        _movingBodiesArea.size = Engine::Vector3(std::max(size.x, kMinMovingBodiesAreaSize.x) + kMovingBodiesAreaPadding.x,
                                                 std::max(size.y, kMinMovingBodiesAreaSize.y) + kMovingBodiesAreaPadding.y,
                                                 size.z);
    }
    _movingBodiesImportance = std::sqrt(_lastTotalMovementAmountForCamera) / 10.0f;

    if (_sleepEventPostponedUntil <= _time) SetAllBodiesAsleep();
}

Engine::Bounds PhysicWorld::GetMovingBodiesArea() {
    _lastMovingBodiesAreaWasRetrieved = true;
    return _movingBodiesArea;
}

// --- Sleep thresholds ---------------------------------------------------------------------------

void PhysicWorld::ApplyNewSleepThresholds(bool force) {
    if (_framesBeforeNextSleepThresholdIsSet >= 1 && !force) {
        --_framesBeforeNextSleepThresholdIsSet;
        return;
    }
    _framesBeforeNextSleepThresholdIsSet = FRAMES_BETWEEN_CHANGING_SLEEP_THRESHOLD;
    const float t = _sleepThresholdStartFrame == _sleepThresholdMaxFrame
                        ? 0.0f
                        : std::clamp(static_cast<float>(_time - _sleepThresholdStartFrame) /
                                         static_cast<float>(_sleepThresholdMaxFrame - _sleepThresholdStartFrame),
                                     0.0f, 1.0f);
    const float angular = _initialAngularSleepThreshold * Lerp(1.0f, _maxAngularSleepThresholdMultiplier, t);
    const float linear = _initialLinearSleepThreshold * Lerp(1.0f, _maxLinearSleepThresholdMultiplier, t);
    ApplyEngineSleepTolerances(angular, linear);
    ReadSleepTolerancesFromEngine();
    _angularSleepTolerance = angular;
    MatchLogger::LogFormat("Sleep Thresholds changed. Angular: {0:G9} | Linear: {1:G9}", _angularSleepTolerance,
                           _sqrLinearSleepTolerance);
}

void PhysicWorld::ResetSleepThresholds() {
    ApplyEngineSleepTolerances(_initialAngularSleepThreshold, _initialLinearSleepThreshold);
    _angularSleepTolerance = _initialAngularSleepThreshold;
    _sqrLinearSleepTolerance = _initialLinearSleepThreshold * _initialLinearSleepThreshold;
    MatchLogger::LogFormat("Sleep Thresholds reset. Angular: {0:G9} | Linear: {1:G9}", _angularSleepTolerance,
                           _sqrLinearSleepTolerance);
}

// --- Water --------------------------------------------------------------------------------------

void PhysicWorld::IncreaseWaterLevel() {
    if (!_waterEffector.alive()) return;
    const float level = std::min(_desiredWaterLevel + WaterIncrementStep, MaxWaterHeight);
    if (level == _desiredWaterLevel) {
        Engine::Debug::Log(vx::Format("Maximum water level reached ({0:0.00}), ignoring increase request", level), this);
        return;
    }
    _desiredWaterLevel = level;
    const auto frames = static_cast<std::int32_t>((level - _waterEffector->surfaceLevel()) / _waterIncrementPerFrame);
    EnsureAwake(frames + 5, "Rising water");
}

// --- Lifecycle ----------------------------------------------------------------------------------

void PhysicWorld::SetWaterEffector(vx::ObjectRef<Engine::BuoyancyEffector2D> water) {
    _waterEffector = std::move(water);
    InitializeOnStart();
}

void PhysicWorld::InitializeOnStart() {
    if (!_waterEffector.alive()) return;
    _desiredWaterLevel = _waterEffector->surfaceLevel();
    _waterIncrementPerFrame = Match::INGAME_TIMESCALE * Match::FIXED_DELTA_TIME / WaterIncrementDuration;
}

void PhysicWorld::OnEnable() {
    ReadSleepTolerancesFromEngine();
    if (_initialAngularSleepThreshold == 0.0f && _initialLinearSleepThreshold == 0.0f) {
        _initialAngularSleepThreshold = _angularSleepTolerance;
        _initialLinearSleepThreshold = std::sqrt(_sqrLinearSleepTolerance);
    }
    _enabledInThisFrame = true;
    MatchLogger::Log("Physics World is now ENABLED");
}

void PhysicWorld::OnDisable() {
    _isWorldAwake = false;
    MatchLogger::Log("Physics World is now DISABLED");
}

void PhysicWorld::ReleaseReferences() {
    Utils::SingletonBehaviour<PhysicWorld>::ReleaseReferences();
    _existingEntities.clear();
    for (const ProcessedEntry& entry : _dormantEntities)
        if (entry.entity != nullptr) entry.entity->TakeBack();
    _dormantEntities.clear();
    for (const ProcessedEntry& entry : _idleEntities)
        if (entry.entity != nullptr) entry.entity->TakeBackFromIdle();
    _idleEntities.clear();
    _newEntitiesToRegister.clear();
    _bodies.clear();
    _newBodiesToRegister.clear();
    _waterEffector.reset();
    FellAsleep.Clear();
    Awake.Clear();
    StabilizationChanged.Clear();
}

} // namespace Vexlings::Game::Battlefield::Core
