/*
 * Sends an action either into the held event or through a one-off event, so SafeInvoke runs it
 * both ways.
 */
#include "menus/framework/widgets/PausableEventTrigger.h"

#include "runtime/events/SafeInvoke.h"

#include <utility>

namespace Vexlings::Game::Menu {

void PausableEventTrigger::SetIsPaused(bool value) {
    if (value == _isPaused) return;
    // Changed before the held actions run, so an action that calls CallWhenPossible in turn is not
    // held again.
    _isPaused = value;
    if (!_isPaused) Utils::ExtensionMethods::SafeInvoke(_actionsToTrigger);
}

void PausableEventTrigger::CallWhenPossible(Action action) {
    if (_isPaused) {
        _actionsToTrigger += std::move(action);
        return;
    }
    vx::Event<> once;
    once += std::move(action);
    Utils::ExtensionMethods::SafeInvoke(once);
}

} // namespace Vexlings::Game::Menu
