#pragma once
// How the battle controller raises its events: every handler runs in the event's fixed order, and a
// failing handler (an interface, a taunt, a sound) is logged and never stops the match's own work,
// so nothing of the presentation reaches the order or the values of the simulation.

#include "runtime/events/SyncSafeEvent.h"

#include "base/types/Object.h"
#include <type_traits>

namespace Vexlings::Game::Battlefield::Core {

// The event logs each failing handler itself; the failures it then raises together stop here.
template <class... Args>
void RaiseIsolated(const Utils::SyncSafeEvent<Args...>& event, const vx::Object* /*context*/,
                   std::type_identity_t<Args>... args) {
    try {
        event.SafeInvoke(args...);
    } catch (...) {
    }
}

} // namespace Vexlings::Game::Battlefield::Core
