#pragma once
// The listener list of an interface control (a button's click, a slider's value change): the engine
// invokes it, in subscription order, with no isolation between listeners — a throwing listener stops
// the invocation, as interface events do.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class InterfaceEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) _listeners.push_back(std::make_shared<Listener>(std::move(listener)));
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const noexcept { return _listeners.size(); }

    void Invoke(Args... args) const {
        // A snapshot: listeners added or removed by a listener take effect from the next invocation.
        const auto snapshot = _listeners;
        for (const auto& listener : snapshot) (*listener)(args...);
    }

private:
    std::vector<std::shared_ptr<Listener>> _listeners;
};

} // namespace Engine
