#pragma once
// The player logged in on this device, kept where every floor can read it: the log-in flows of the
// backend set it, the entity model, the shared helpers and the match log ask for it. A log-in
// belongs to one engine run (a test, a restart): the player goes at the engine's reset. Main thread
// only, like every reader of the log-in state.

#include <memory>

namespace Vexlings::Models {
class PlayerFull;
}

namespace Vexlings::Game::Utils {

class LoggedInPlayer {
public:
    LoggedInPlayer() = delete;
    // The logged-in player; none while nobody is logged in.
    static std::shared_ptr<Models::PlayerFull> Get();
    // A player is logged in.
    static bool IsSet();
    // Logs the player in (or out, with none).
    static void Set(std::shared_ptr<Models::PlayerFull> player);
};

} // namespace Vexlings::Game::Utils
