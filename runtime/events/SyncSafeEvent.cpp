/*
 * Holds the parts of the event template that do not depend on its argument types: subscribing and
 * unsubscribing ask here whether a target is a simulation entity, and SafeInvoke passes failures
 * here for logging.
 */
#include "runtime/events/SyncSafeEvent.h"

#include "runtime/IInitializedInPhysicWorldUpdate.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/Debug.h"

namespace Vexlings::Game::Utils::sync_safe_event_detail {

// On false the output is left untouched; a null pointer from get() ends there too, since
// dynamic_cast of null yields null.
bool TryGetEntityProcessingId(const vx::ObjectRef<vx::Object>& target, int& entityProcessingId) {
    const auto* entity = dynamic_cast<const Battlefield::Core::IInitializedInPhysicWorldUpdate*>(target.get());
    if (!entity) return false;
    entityProcessingId = entity->EntityProcessingId();
    return true;
}

void LogHandlerFailure(const std::string& handlerName, const std::exception_ptr& error) {
    Engine::Debug::LogError(vx::Format("Error invoking handler '{0}' in a SyncSafeEvent: {1}",
                                       handlerName.empty() ? std::string("lambda") : handlerName,
                                       vx::DescribeException(error)));
}

void RefuseTargetlessHandler(const std::string& handlerName, const std::string& eventName) {
    const std::string message =
        vx::Format("The handler '{0}' has no target object, so {1} cannot order it: it is not registered",
                   handlerName.empty() ? std::string("lambda") : handlerName, eventName);
    // Logged before the assertion, so the warning is already out if a failed assertion stops the
    // program.
    Engine::Debug::LogWarning(message);
    Engine::Debug::Assert(false, message);
}

std::string DescribeEventType(const std::type_info& type) { return vx::ShortTypeName(type); }

} // namespace Vexlings::Game::Utils::sync_safe_event_detail
