/*
 * Runs the subscribers of one raise by index and decides what becomes of their exceptions. The
 * header's templates take a snapshot of the list and pass in callbacks that call and name its
 * entries. In the guarded mode a raise can still end in an exception, but only after the last
 * subscriber ran.
 */
#include "runtime/events/SafeInvoke.h"

#include "base/errors/AggregateException.h"
#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <vector>

namespace Vexlings::Game::Utils::ExtensionMethods {

void SafeInvokeEach(std::size_t count, const std::function<void(std::size_t)>& invoke,
                                      const std::function<std::string(std::size_t)>& subscriberName,
                                      std::string_view handlerMethodName,
                                      bool stopSubsequentHandlersInCaseOfException) {
    if (stopSubsequentHandlersInCaseOfException) {
        for (std::size_t i = 0; i < count; ++i) invoke(i);
        return;
    }
    std::vector<std::exception_ptr> errors;
    for (std::size_t i = 0; i < count; ++i) {
        try {
            invoke(i);
        } catch (...) {
            // Stored before logging, because the log line describes the failure through
            // errors.back().
            errors.push_back(std::current_exception());
            Engine::Debug::LogError(vx::Format("Error invoking handler '{0}' in event {1}: {2}", subscriberName(i),
                                               handlerMethodName, vx::DescribeException(errors.back())));
        }
    }
    if (!errors.empty()) vx::AggregateException::Throw(std::move(errors));
}

std::string SubscriberName(const std::string& methodName, std::size_t index) {
    // The index counts from zero, so a nameless first subscriber appears as "subscriber #0".
    return methodName.empty() ? vx::Format("subscriber #{0}", index) : methodName;
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
