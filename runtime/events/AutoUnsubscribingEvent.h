#pragma once
// An event for scene objects and services that come and go with scenes: a subscriber may ask to be
// dropped after its first successful call, and an event made so drops, instead of calling, every
// subscriber whose target object is gone. Failing subscribers do not stop the others; their errors
// reach the caller together afterwards (a single error as itself). AutoUnsubscribingEvent<> has no
// arguments, AutoUnsubscribingEvent<T> one, and so on.

#include "base/errors/AggregateException.h"
#include "base/types/Delegate.h"

#include <any>
#include <cstddef>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils {

namespace auto_unsubscribing_event_detail {

// ArgumentException "This AutoSubscribingEvent is expecting {0} parameters, but {1} were provided."
// when the counts differ.
void CheckParametersCount(int expected, std::size_t given);

} // namespace auto_unsubscribing_event_detail

template <class... Args>
class AutoUnsubscribingEvent {
public:
    using Handler = vx::Delegate<void(Args...)>;

    explicit AutoUnsubscribingEvent(bool automaticallyUnsubscribeNullSubscribers)
        : _automaticallyUnsubscribeNullSubscribers(automaticallyUnsubscribeNullSubscribers) {}

    // Adds the subscriber with its one-shot flag; for a subscriber that is already there, only the
    // flag changes. An empty delegate is ignored.
    void Subscribe(const Handler& action, bool automaticallyUnsubscribeAfterFirstInvocation) {
        if (!action) return;
        if (Subscriber* existing = Find(action)) {
            existing->OneShot = automaticallyUnsubscribeAfterFirstInvocation;
            return;
        }
        _subscribers.push_back({action, automaticallyUnsubscribeAfterFirstInvocation});
    }
    // Nothing when the subscriber is not there.
    void Unsubscribe(const Handler& action) {
        for (auto it = _subscribers.begin(); it != _subscribers.end(); ++it) {
            if (it->Action == action) {
                _subscribers.erase(it);
                return;
            }
        }
    }

    // A persistent subscriber.
    AutoUnsubscribingEvent& operator+=(const Handler& action) {
        Subscribe(action, false);
        return *this;
    }
    AutoUnsubscribingEvent& operator-=(const Handler& action) {
        Unsubscribe(action);
        return *this;
    }

    bool HasSubscribers() const noexcept { return !_subscribers.empty(); }
    // Drops every subscriber (an owner that goes lets go of the handlers that hold it).
    void Clear() noexcept { _subscribers.clear(); }

    // Calls the subscribers of the moment the raise begins, in subscription order; subscriptions and
    // removals made meanwhile apply from the next raise on. A subscriber that was one-shot when the
    // raise began is dropped after a call that succeeded (whatever it subscribed meanwhile); one
    // whose call failed stays for the next raise. A method whose object is missing or gone is
    // dropped uncalled (when the event drops such subscribers).
    void Invoke(Args... args) {
        Raise([&](const Handler& action) { action(args...); });
    }

    // The same for callers that hold the arguments untyped: their number must match the event's
    // (checked before any subscriber runs); an argument of the wrong type fails each subscriber's
    // call with std::bad_any_cast.
    void Invoke(const std::vector<std::any>& parameters) {
        auto_unsubscribing_event_detail::CheckParametersCount(static_cast<int>(sizeof...(Args)), parameters.size());
        Raise([&](const Handler& action) { CallWithConverted(action, parameters, std::index_sequence_for<Args...>{}); });
    }

private:
    struct Subscriber {
        Handler Action;
        bool OneShot;
    };

    Subscriber* Find(const Handler& action) {
        for (Subscriber& subscriber : _subscribers)
            if (subscriber.Action == action) return &subscriber;
        return nullptr;
    }

    // No callable, a method without its object, or a target that has been destroyed.
    static bool IsGone(const Handler& action) {
        if (!action) return true;
        if (action.IsMethod() && action.TargetAddress() == nullptr) return true;
        return !action.IsStatic() && action.Target().has_value() && !action.Target().alive();
    }

    template <std::size_t... I>
    static void CallWithConverted(const Handler& action, const std::vector<std::any>& parameters,
                                  std::index_sequence<I...>) {
        action(std::any_cast<const std::remove_cvref_t<Args>&>(parameters[I])...);
    }

    template <class Call>
    void Raise(const Call& call) {
        if (_subscribers.empty()) return;
        const std::vector<Subscriber> snapshot = _subscribers;
        std::vector<std::exception_ptr> errors;
        for (const Subscriber& subscriber : snapshot) {
            try {
                if (_automaticallyUnsubscribeNullSubscribers && IsGone(subscriber.Action)) {
                    Unsubscribe(subscriber.Action);
                    continue;
                }
                call(subscriber.Action);
                // One-shot as the raise began: gone after its call, even when it subscribed itself
                // again as persistent meanwhile.
                if (subscriber.OneShot) Unsubscribe(subscriber.Action);
            } catch (...) {
                errors.push_back(std::current_exception());
            }
        }
        if (!errors.empty()) vx::AggregateException::Throw(std::move(errors));
    }

    std::vector<Subscriber> _subscribers;
    bool _automaticallyUnsubscribeNullSubscribers;
};

} // namespace Vexlings::Game::Utils
