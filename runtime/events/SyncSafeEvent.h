#pragma once
// An event of the battle simulation whose handlers run in an order both devices of a match share:
// simulation entities by ascending processing id, then every other subscriber newest first. Every
// handler runs even when one fails; the failures are logged one by one and then reach the caller
// together (a single failure as itself). SyncSafeEvent<> has no arguments, SyncSafeEvent<T> one, ...

#include "base/errors/AggregateException.h"
#include "base/types/Delegate.h"

#include <compare>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils {

namespace sync_safe_event_detail {

// The processing id of the simulation entity a handler is bound to; none for other targets.
bool TryGetEntityProcessingId(const vx::ObjectRef<vx::Object>& target, int& entityProcessingId);
// Logs "Error invoking handler '{0}' in a SyncSafeEvent: {1}".
void LogHandlerFailure(const std::string& handlerName, const std::exception_ptr& error);
// Tells the subscriber that a handler without a target object is not registered: a warning naming
// the event, and a failed assertion where assertions are on.
void RefuseTargetlessHandler(const std::string& handlerName, const std::string& eventName);
// "SyncSafeEvent<int>": the name of an event that was given none.
std::string DescribeEventType(const std::type_info& type);

} // namespace sync_safe_event_detail

template <class... Args>
class SyncSafeEvent {
public:
    using Handler = vx::Delegate<void(Args...)>;

    SyncSafeEvent() = default;
    // The name appears in the messages about the event's handlers.
    explicit SyncSafeEvent(std::string name) : _name(std::move(name)) {}

    // The given name, else the event's type.
    std::string Name() const { return _name.empty() ? sync_safe_event_detail::DescribeEventType(typeid(*this)) : _name; }

    // A handler without a target object (a free or static function, a lambda made without one) has
    // no place in the running order, so it is not registered; the subscriber hears of it through a
    // warning and an assertion. A simulation entity holds at most one handler per event: a second
    // handler of the same entity is dropped silently.
    void Subscribe(const Handler& handler) {
        if (!handler) return;
        if (handler.IsStatic()) {
            sync_safe_event_detail::RefuseTargetlessHandler(handler.MethodName(), Name());
            return;
        }
        int entityId = 0;
        if (sync_safe_event_detail::TryGetEntityProcessingId(handler.Target(), entityId)) {
            if (FindEntityEntry(handler) != _invocationList.end()) return;
            // Entities that subscribe before their first physics step all have id 0; the
            // subscription count keeps them apart, in the order they subscribed.
            _invocationList.emplace(Key{entityId, _subscriptionCount++}, Entry{handler, true});
            return;
        }
        _invocationList.emplace(Key{_nonSyncSafeIndex, _subscriptionCount++}, Entry{handler, false});
        --_nonSyncSafeIndex;
    }

    // An entity's handler goes by the entity: the entry it subscribed, whichever handler of that
    // entity is given and whatever id the entity has received since. Any other handler removes the
    // first equal entry in running order. Nothing when there is none.
    void Unsubscribe(const Handler& handler) {
        if (!handler || handler.IsStatic()) return;
        int entityId = 0;
        if (sync_safe_event_detail::TryGetEntityProcessingId(handler.Target(), entityId)) {
            if (auto it = FindEntityEntry(handler); it != _invocationList.end()) _invocationList.erase(it);
            return;
        }
        for (auto it = _invocationList.begin(); it != _invocationList.end(); ++it) {
            if (!it->second.IsEntity && it->second.Action == handler) {
                _invocationList.erase(it);
                return;
            }
        }
    }

    SyncSafeEvent& operator+=(const Handler& handler) {
        Subscribe(handler);
        return *this;
    }
    SyncSafeEvent& operator-=(const Handler& handler) {
        Unsubscribe(handler);
        return *this;
    }

    bool HasListeners() const noexcept { return !_invocationList.empty(); }
    void Clear() noexcept { _invocationList.clear(); }

    // Calls the handlers registered when the raise begins, in running order; handlers added or
    // removed meanwhile take effect at the next raise. A handler whose target object is gone is
    // skipped. With `stopSubsequentHandlersInCaseOfException` the first failure propagates unchanged
    // and nothing is logged.
    void SafeInvoke(Args... args, bool stopSubsequentHandlersInCaseOfException = false) const {
        if (_invocationList.empty()) return;
        std::vector<Handler> snapshot;
        snapshot.reserve(_invocationList.size());
        for (const auto& [key, entry] : _invocationList) snapshot.push_back(entry.Action);

        if (stopSubsequentHandlersInCaseOfException) {
            for (const Handler& handler : snapshot)
                if (IsCallable(handler)) handler(args...);
            return;
        }
        std::vector<std::exception_ptr> errors;
        for (const Handler& handler : snapshot) {
            if (!IsCallable(handler)) continue;
            try {
                handler(args...);
            } catch (...) {
                errors.push_back(std::current_exception());
                sync_safe_event_detail::LogHandlerFailure(handler.MethodName(), errors.back());
            }
        }
        if (!errors.empty()) vx::AggregateException::Throw(std::move(errors));
    }

protected:
    // Running order: the processing id of an entity, or a decreasing index for other subscribers;
    // ties (entities not yet initialised) go by subscription.
    struct Key {
        int ProcessingKey;
        std::uint64_t Subscription;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        Handler Action;
        bool IsEntity;
    };

    std::map<Key, Entry> _invocationList;
    int _nonSyncSafeIndex = std::numeric_limits<int>::max();
    std::string _name;

private:
    auto FindEntityEntry(const Handler& handler) {
        for (auto it = _invocationList.begin(); it != _invocationList.end(); ++it)
            if (it->second.IsEntity && it->second.Action.TargetAddress() == handler.TargetAddress()) return it;
        return _invocationList.end();
    }

    // A handler whose target object has been destroyed is never called: its owner is gone from the
    // simulation, and calling it would act on a dead object.
    static bool IsCallable(const Handler& handler) {
        return !handler.Target().has_value() || handler.Target().alive();
    }

    std::uint64_t _subscriptionCount = 0;
};

} // namespace Vexlings::Game::Utils
