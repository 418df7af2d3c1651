#pragma once
// The backend's answers to what the match log asks (MatchLogHooks): whether the remote
// configuration keeps it, the logged-in player's name for its first line, and a batch of its lines
// sent to the server with who sends it and from which device.

namespace Vexlings::Game::ApiProxy::MatchLogUpload {

// Registers the answers with the runtime.
void Register();

} // namespace Vexlings::Game::ApiProxy::MatchLogUpload
