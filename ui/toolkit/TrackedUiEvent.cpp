/*
 * Wraps an interface event that is created with the first listener, and keeps a count beside it
 * that decides whether Invoke does anything.
 */
#include "ui/toolkit/TrackedUiEvent.h"

#include "runtime/exceptions/UnallowedOperationException.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"

namespace Vexlings::Game::Battlefield::GUI {

TrackedUiEvent::Token TrackedUiEvent::AddListener(std::function<void()> action) {
    // A refused action is not counted, and RemoveListener ignores its token 0, so paired calls
    // keep the count right.
    if (!action) return 0;
    if (!_event) _event = std::make_unique<Engine::InterfaceEvent<>>();
    ++_listenersCount;
    return _event->AddListener(std::move(action));
}

void TrackedUiEvent::RemoveListener(Token token) {
    if (token == 0 || !_event) return;
    _event->RemoveListener(token);
    --_listenersCount;
    // The count is left negative after the report, so one later addition may not be enough for
    // Invoke to run.
    if (_listenersCount < 0)
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(
            vx::Format("TrackedUiEvent listeners count is negative ({0}): a listener was removed without being added",
                       _listenersCount)));
}

bool TrackedUiEvent::Invoke() {
    if (_listenersCount < 1 || !_event) return false;
    _event->Invoke();
    return true;
}

} // namespace Vexlings::Game::Battlefield::GUI
