#pragma once
// A plain multicast event: an immutable list of delegates replaced as a whole on every change, so
// handlers may be added or removed from any thread and from inside a handler without disturbing a
// raise in progress (it runs over the list as it was). A mutex guards only the list pointer. A
// subscription made by a component ends when the component is destroyed (its OnDestroy removes it):
// a handler holds its target, so one left behind keeps a finished scene in memory for good.
#include "base/types/Delegate.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace vx {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;
    using List = std::vector<Handler>;

    Event() = default;
    // Copies take the handler list as it is at that moment.
    Event(const Event& other) : _handlers(other.Snapshot()) {}
    Event& operator=(const Event& other) {
        if (this != &other) Store(other.Snapshot());
        return *this;
    }

    void Add(Handler handler) {
        Update([&](const List* current) -> Change {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            next->push_back(handler);
            return next;
        });
    }

    // Removes the last handler equal to the given one, as managed delegates do; nothing if none is.
    void Remove(const Handler& handler) {
        Update([&](const List* current) -> Change {
            if (!current) return std::nullopt;
            for (std::size_t i = current->size(); i-- > 0;) {
                if ((*current)[i] == handler) {
                    if (current->size() == 1) return std::shared_ptr<const List>();
                    auto next = std::make_shared<List>();
                    next->reserve(current->size() - 1);
                    for (std::size_t k = 0; k < current->size(); ++k)
                        if (k != i) next->push_back((*current)[k]);
                    return next;
                }
            }
            return std::nullopt;
        });
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    void Clear() { Store(nullptr); }

    // Calls every handler of the current list in subscription order; an exception from a handler
    // ends the raise and reaches the caller.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = Snapshot();
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // The current list, shared and immutable; null when there are no handlers.
    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(_mutex);
        return _handlers;
    }
    // A copy of the current handlers, in subscription order.
    List GetInvocationList() const {
        std::shared_ptr<const List> snapshot = Snapshot();
        return snapshot ? *snapshot : List();
    }
    bool IsEmpty() const { return Snapshot() == nullptr; }

private:
    // The list that replaces the current one (null for none), or nothing to leave it as it is.
    using Change = std::optional<std::shared_ptr<const List>>;

    // Compare-and-swap loop: the new list is built outside the lock and installed only if the list it
    // was built from is still the current one. The lock only guards the pointer, never a handler.
    template <class F>
    void Update(F&& change) {
        std::shared_ptr<const List> current = Snapshot();
        while (true) {
            Change next = change(current.get());
            if (!next) return;
            std::shared_ptr<const List> replaced;
            {
                std::lock_guard lock(_mutex);
                if (_handlers == current) {
                    replaced = std::exchange(_handlers, std::move(*next));
                    break;
                }
                current = _handlers;
            }
        }
    }

    void Store(std::shared_ptr<const List> list) {
        std::lock_guard lock(_mutex);
        // The old list is released after the lock, in case a handler's destructor touches the event.
        list.swap(_handlers);
    }

    mutable std::mutex _mutex;
    std::shared_ptr<const List> _handlers;
};

} // namespace vx
