#include "battle/core/PhysicWorld.h"

#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/events/SafeInvoke.h"

#include "base/Format.h"
#include "base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SolverPreset.h"

#include <cmath>
#include <exception>
#include <typeinfo>

namespace Vexlings::Game::Battlefield::Core {
namespace {

using Utils::ExecutionCycle;
using Utils::ExecutionFlow;
using Utils::MatchLogger;

constexpr ExecutionCycle kSimulationCycles = ExecutionCycle::FixedUpdate | ExecutionCycle::PhysicWorldUpdates;

vx::ObjectRef<vx::Object> ObjectOf(IInitializedInPhysicWorldUpdate* entity) {
    return vx::ObjectRef<vx::Object>(dynamic_cast<vx::Object*>(entity));
}

std::string TypeNameOf(const IInitializedInPhysicWorldUpdate& entity) {
    return vx::ShortTypeName(typeid(entity));
}

} // namespace

bool PhysicWorld::IsSupposedToSleep(const Engine::Rigidbody2D* body) {
    if (vx::IsNullOrFakeNull(body) || vx::IsNullOrFakeNull(body->gameObjectPtr())) return true;
    Engine::SolverPreset2D preset;
    if (const auto* physics = Engine::PhysicsScene2D::Find(body->gameObjectPtr()->scene())) preset = physics->world().Preset();
    const float linear = preset.linearSleepTolerance;
    return std::abs(body->angularVelocity()) <= preset.angularSleepTolerance &&
           body->velocity().sqrMagnitude() <= linear * linear;
}

void PhysicWorld::RegisterNewEntity(IInitializedInPhysicWorldUpdate* entity) {
    _newEntitiesToRegister.push_back(EntityEntry{entity, ObjectOf(entity)});
}

bool PhysicWorld::InitializeNewEntities(int countLimit) {
    int initialized = 0;
    for (auto it = _newEntitiesToRegister.begin(); it != _newEntitiesToRegister.end();) {
        if (it->entity == nullptr) {
            it = _newEntitiesToRegister.erase(it);
            continue;
        }
        // A disabled component waits for its enabling; the entities behind it go ahead.
        if (const auto* component = dynamic_cast<const Engine::Component*>(it->entity);
            component != nullptr && !component->IsDestroyed() && !component->enabled()) {
            ++it;
            continue;
        }
        const EntityEntry entry = *it;
        it = _newEntitiesToRegister.erase(it);
        try {
            entry.entity->InitializeInFixedUpdate(++_lastAssignedBodyId);
            MatchLogger::Log(vx::Format("INITIALIZED {0}: ", TypeNameOf(*entry.entity)));
            ++initialized;
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
        SetIsWorldAwake(true);
        if (auto* processed = dynamic_cast<IProcessedInPhysicWorldUpdate*>(entry.entity);
            processed != nullptr && processed->RequiresPhysicWorldUpdateProcessing())
            _existingEntities[processed->EntityProcessingId()] =
                ProcessedEntry{processed, entry.object, dynamic_cast<const Engine::Component*>(entry.entity)};
        if (countLimit > 0 && initialized > countLimit) break;
    }
    return !_newEntitiesToRegister.empty();
}

bool PhysicWorld::ProcessedEntry::IsGone() const noexcept {
    if (entity == nullptr) return true;
    // The reference keeps a destroyed object's memory, so the component may still be asked.
    if (object.has_value() && !object.alive()) return true;
    return component != nullptr && vx::IsNullOrFakeNull(component->gameObjectPtr());
}

std::int32_t PhysicWorld::Time() { return Singleton()->_time; }

void PhysicWorld::EnsureAwake(std::int32_t framesToEnsureAwaken, const std::string& responsible) {
    PhysicWorld* world = Singleton();
    ExecutionFlow::EnsureItIsPerformedIn(kSimulationCycles, world->gameObjectPtr());
    const std::int32_t target = world->_time + framesToEnsureAwaken + 2;
    if (world->_sleepEventPostponedUntil < target) {
        world->_sleepEventPostponedUntil = target;
        world->_worldIsWaitingFor = responsible;
        MatchLogger::Log(vx::Format("PhysicsWorld EnsureAwake until frame #{0}. Responsible: {1}", target, responsible));
    }
    world->SetIsWorldAwake(true);
}

void PhysicWorld::SetIsWorldAwake(bool value) {
    ExecutionFlow::EnsureItIsPerformedIn(kSimulationCycles, gameObjectPtr());
    if (value == _isWorldAwake) return;
    _isWorldAwake = value;
    MatchLogger::Log(vx::Format("PHYSICS WORLD IS NOW {0}", value ? "AWAKE" : "ASLEEP"));
    if (value) {
        EnsureMinimumSleepDelay("IsWorldAwake being set to true");
        return;
    }
    MatchLogger::Log("Invoking FellAsleep..");
    Utils::ExtensionMethods::SafeInvoke(FellAsleep);
    MatchLogger::Log("FellAsleep invoked");
    _worldIsWaitingFor.clear();
    _sleepCheck.Reset();
}

void PhysicWorld::EnsureMinimumSleepDelay(const std::string& responsible) {
    if (_time + GLOBAL_SLEEP_DELAY < _sleepEventPostponedUntil) return;
    _sleepEventPostponedUntil = _time + GLOBAL_SLEEP_DELAY;
    _worldIsWaitingFor = responsible;
}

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
    for (const std::int32_t id : _idsToRemove) _existingEntities.erase(id);
    _idsToRemove.clear();
    if (_enabledInThisFrame) {
        SetIsWorldAwake(true);
        _enabledInThisFrame = false;
    }
    ++_timeIncludingSleep;
    if (!_isWorldAwake) return;
    ++_time;
    if (_sleepCheck.IsTimeToExecute()) RunRestTest();
}

void PhysicWorld::UpdateEntities() {
    // Registrations and removals made by the entities wait in their queues: the map is not
    // changed while it is walked.
    for (auto& [id, entry] : _existingEntities) {
        if (entry.IsGone()) {
            _idsToRemove.push_back(id);
            continue;
        }
        try {
            if (_isWorldAwake || entry.entity->ProcessedWhileWorldSleeps()) entry.entity->UpdateEntity();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
}

// Without tracked bodies the world rests as soon as nothing postpones its sleep any longer.
void PhysicWorld::RunRestTest() {
    if (_sleepEventPostponedUntil <= _time) SetIsWorldAwake(false);
}

void PhysicWorld::OnEnable() {
    _enabledInThisFrame = true;
    MatchLogger::Log("Physics World is now ENABLED");
}

void PhysicWorld::OnDisable() {
    _isWorldAwake = false;
    MatchLogger::Log("Physics World is now DISABLED");
}

} // namespace Vexlings::Game::Battlefield::Core
