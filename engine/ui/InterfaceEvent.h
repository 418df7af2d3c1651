#pragma once
// The listener list of an interface control (a button's click, a slider's value change): the engine
// invokes it, in subscription order, with no isolation between listeners — a throwing listener stops
// the invocation, as interface events do. Listeners are added at run time by the object that owns
// them, so a copied control (Instantiate) starts without any: its owner binds its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class InterfaceEvent {
public:
    using Listener = std::function<void(Args...)>;
    // Names one added listener, for RemoveListener; 0 is never handed out.
    using Token = std::uint64_t;

    InterfaceEvent() = default;
    InterfaceEvent(const InterfaceEvent&) {}
    InterfaceEvent& operator=(const InterfaceEvent&) { return *this; }

    Token AddListener(Listener listener) {
        if (!listener) return 0;
        _listeners.push_back({++_lastToken, std::make_shared<Listener>(std::move(listener))});
        return _lastToken;
    }
    // False when no listener has that token.
    bool RemoveListener(Token token) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (it->token == token) {
                _listeners.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const noexcept { return _listeners.size(); }

    void Invoke(Args... args) const {
        // A snapshot: listeners added or removed by a listener take effect from the next invocation.
        const auto snapshot = _listeners;
        for (const auto& entry : snapshot) (*entry.listener)(args...);
    }

private:
    struct Entry {
        Token token = 0;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> _listeners;
    Token _lastToken = 0;
};

} // namespace Engine
