#pragma once
// Safe invocation of events: every subscriber of a handler runs in its own guard, so one failing
// subscriber never keeps the others from running; each failure is logged at once and all of them
// reach the caller together after the last subscriber ran. Every event of the program is raised
// this way (or through SyncSafeEvent), the completion handlers' included.

#include "base/types/Event.h"
#include "engine/ui/InterfaceEvent.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// Part of the program-wide helpers `ExtensionMethods` (utils/extensions/), kept with the runtime
// because the runtime's own events and completion handlers raise their events through it.
namespace Vexlings::Game::Utils::ExtensionMethods {

namespace Detail {
template <class... Args, class... Values>
bool Raise(const vx::Event<Args...>& handler, bool stop, const Values&... values);
} // namespace Detail

// Raises `handler` with the given arguments, every subscriber in its own guard (see
// SafeInvokeEach); the subscribers are those of the moment of the call, whatever they change.
// False, calling nothing, when the handler has no subscriber; true when every subscriber ran.
inline bool SafeInvoke(const vx::Event<>& handler, bool stopSubsequentHandlersInCaseOfException = false) {
    return Detail::Raise(handler, stopSubsequentHandlersInCaseOfException);
}
template <class T>
bool SafeInvoke(const vx::Event<T>& handler, std::type_identity_t<T> args,
                bool stopSubsequentHandlersInCaseOfException = false) {
    return Detail::Raise(handler, stopSubsequentHandlersInCaseOfException, args);
}
template <class T1, class T2>
bool SafeInvoke(const vx::Event<T1, T2>& handler, std::type_identity_t<T1> arg1,
                std::type_identity_t<T2> arg2, bool stopSubsequentHandlersInCaseOfException = false) {
    return Detail::Raise(handler, stopSubsequentHandlersInCaseOfException, arg1, arg2);
}
template <class T1, class T2, class T3>
bool SafeInvoke(const vx::Event<T1, T2, T3>& handler, std::type_identity_t<T1> arg1,
                std::type_identity_t<T2> arg2, std::type_identity_t<T3> arg3,
                bool stopSubsequentHandlersInCaseOfException = false) {
    return Detail::Raise(handler, stopSubsequentHandlersInCaseOfException, arg1, arg2, arg3);
}

template <class T1, class T2, class T3, class T4>
bool SafeInvoke(const vx::Event<T1, T2, T3, T4>& handler, std::type_identity_t<T1> arg1,
                std::type_identity_t<T2> arg2, std::type_identity_t<T3> arg3, std::type_identity_t<T4> arg4,
                bool stopSubsequentHandlersInCaseOfException = false) {
    return Detail::Raise(handler, stopSubsequentHandlersInCaseOfException, arg1, arg2, arg3, arg4);
}

// Interface events are invoked by the engine as they are, without isolation between listeners.
// False for a missing event.
inline bool SafeInvoke(const Engine::InterfaceEvent<>* desiredEvent) {
    if (desiredEvent == nullptr) return false;
    desiredEvent->Invoke();
    return true;
}
template <class T>
bool SafeInvoke(const Engine::InterfaceEvent<T>* desiredEvent, std::type_identity_t<T> args) {
    if (desiredEvent == nullptr) return false;
    desiredEvent->Invoke(args);
    return true;
}

// Runs `count` subscribers in order: `invoke(i)` calls the i-th, `subscriberName(i)` names it in
// the log line "Error invoking handler '{0}' in event {1}: {2}" ({1} is `handlerMethodName`).
// With `stopSubsequentHandlersInCaseOfException` the first failure propagates unchanged, the
// later subscribers do not run and nothing is logged. Otherwise a single failure is rethrown as
// the subscriber's own exception and several as one AggregateException, in order of occurrence.
void SafeInvokeEach(std::size_t count, const std::function<void(std::size_t)>& invoke,
                    const std::function<std::string(std::size_t)>& subscriberName,
                    std::string_view handlerMethodName, bool stopSubsequentHandlersInCaseOfException);

// The subscriber's method name, or its place in the list when it has none.
std::string SubscriberName(const std::string& methodName, std::size_t index);

namespace Detail {
template <class... Args, class... Values>
bool Raise(const vx::Event<Args...>& handler, bool stop, const Values&... values) {
    std::shared_ptr<const typename vx::Event<Args...>::List> subscribers = handler.Snapshot();
    if (!subscribers || subscribers->empty()) return false;
    const auto& list = *subscribers;
    SafeInvokeEach(
        list.size(), [&](std::size_t i) { list[i](values...); },
        [&](std::size_t i) { return SubscriberName(list[i].MethodName(), i); }, list.back().MethodName(), stop);
    return true;
}
} // namespace Detail

} // namespace Vexlings::Game::Utils::ExtensionMethods
