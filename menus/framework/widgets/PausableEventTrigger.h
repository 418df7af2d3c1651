#pragma once
// Runs actions at once, or holds them while paused and runs them when unpaused. A menu scene keeps
// one, paused until its appearing content has settled in, so that what a screen opens on arrival
// (a pop-up, a hint) waits for the screen to be in place.

#include "base/types/Event.h"

namespace Vexlings::Game::Menu {

class PausableEventTrigger {
public:
    using Action = vx::Event<>::Handler;

    explicit PausableEventTrigger(bool isPaused) : _isPaused(isPaused) {}

    bool IsPaused() const noexcept { return _isPaused; }
    // Unpausing runs the held actions, each in its own guard. They stay held: a second pause and
    // unpause would run them again, which is why a scene unpauses its trigger once.
    void SetIsPaused(bool value);
    // Held while paused, run at once otherwise.
    void CallWhenPossible(Action action);
    // The held actions, for subscribing and unsubscribing directly.
    vx::Event<>& ActionsToTrigger() noexcept { return _actionsToTrigger; }

private:
    vx::Event<> _actionsToTrigger;
    bool _isPaused;
};

} // namespace Vexlings::Game::Menu
