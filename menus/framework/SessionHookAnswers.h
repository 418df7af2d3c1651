#pragma once
// The menus', the game data's and the lobby's answers to what the backend's log-in and log-out ask
// of them: whether the account form is open, the lobby client made while the authentication
// manager lives (a failed first connection offers to connect again or to quit), the fortress
// ratings of a loaded profile, the lobby's link closed as the log-out starts, the offline presence
// message, the stored static-data cache cleared and the game data gone, and the lobby client and
// the recap menu gone once logged out.

namespace Vexlings::Game::Menu::SessionHookAnswers {

// Registers the answers with the runtime (SessionHooks).
void Register();

} // namespace Vexlings::Game::Menu::SessionHookAnswers
