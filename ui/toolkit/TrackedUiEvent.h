#pragma once
// A parameterless interface event that counts its listeners, so that its owner knows whether
// anybody listens (and a removal without an addition shows as misuse).

#include "engine/ui/InterfaceEvent.h"

#include <functional>
#include <memory>

namespace Vexlings::Game::Battlefield::GUI {

class TrackedUiEvent {
public:
    using Token = Engine::InterfaceEvent<>::Token;

    // Ignores a missing action; returns the listener's token (0 when ignored).
    Token AddListener(std::function<void()> action);
    template <class T>
    Token AddListener(std::function<void(T)> action, T parameter) {
        if (!action) return 0;
        return AddListener([action = std::move(action), parameter = std::move(parameter)] { action(parameter); });
    }
    // Counts one less whether or not the token names a listener; below zero the misuse is logged.
    // Nothing when the event was never made.
    void RemoveListener(Token token);
    // False, invoking nothing, without listeners.
    bool Invoke();

    bool HasListeners() const noexcept { return _listenersCount > 0; }
    int ListenersCount() const noexcept { return _listenersCount; }

private:
    std::unique_ptr<Engine::InterfaceEvent<>> _event;
    int _listenersCount = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI
