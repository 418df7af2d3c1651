/*
 * Answers the status machine's questions about the physics world and writes its log lines for
 * refused, replaced and applied requests. Statuses arrive already turned into strings, so nothing
 * here depends on the enumeration, and no status is changed or stored.
 */
#include "runtime/StateMachine.h"
#include "runtime/InterfaceHooks.h"

#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"

#include "base/types/TypeName.h"
#include "engine/core/Debug.h"

#include <typeinfo>

namespace Vexlings::Game::Utils::state_machine_detail {

bool IsUpdatedByPhysicWorld() { return SimulationHooks::IsWorldUpdating(); }

// The instance check comes first because a machine without a world still updates itself and logs
// its changes.
std::int32_t PhysicWorldTime() { return SimulationHooks::IsWorldInstanced() ? SimulationHooks::WorldTime() : 0; }

// The exception is built only to be logged, not raised: SetCurrent then returns normally and the
// pending request stays.
void LogRefusedRequest(const std::string& value, const std::string& pending, const vx::Object* context) {
    Engine::Debug::LogException(
        vx::InvalidOperationException(vx::Format("Unable to accept a Status change request to {0}, since another one "
                                                 "pointing {1} was already requested during this update cycle",
                                                 value, pending)),
        context);
}

void LogReplacedRequest(const std::string& value, const std::string& pending, const vx::Object* context) {
    Engine::Debug::LogWarning(vx::Format("Status change request to {0} replaces the one pointing {1} requested during this "
                                         "update cycle",
                                         value, pending),
                              context);
}

void LogStatusChange(const std::string& oldStatus, const std::string& newStatus, const vx::Object* context) {
    if (SimulationHooks::IsMatchInstanced()) MatchLogger::Log(vx::Format("NEW MATCH STATUS: {0}", newStatus));
    Engine::Debug::Log(vx::Format("{0} | {3}] Changing status from {1} to {2}", PhysicWorldTime(), oldStatus, newStatus,
                                  ExecutionFlow::FixedUpdateFramesSinceSceneStart()),
                       context);
}

// The text comes from the type alone, so two routines of one type read the same.
std::string RoutineText(const Coroutines::ICoroutine<std::any>& routine) {
    return vx::FullTypeName(typeid(routine));
}

} // namespace Vexlings::Game::Utils::state_machine_detail
