#pragma once
// Where a player stands in the current match set-up: the side played, and whether the player is a
// computer opponent (the local one the set-up marks, or the server's online bot).

#include "models/match/ScreenSide.h"

#include <optional>

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Game::Utils::ExtensionMethods {

// The side of the current match set-up that `player` plays (the same entity); none without a
// set-up or for a player on neither side.
std::optional<Models::ScreenSide> GetScreenSide(const Models::Player* player);
bool IsRightSidedPlayer(const Models::Player* player);
// The computer opponent of a local match: the player of the side the current match set-up marks as
// the computer's. Argument-null error "player" for none.
bool IsLocalAi(const Models::Player* player);
// The local computer opponent or the server's online bot. Argument-null error "player" for none.
bool IsAi(const Models::Player* player);

} // namespace Vexlings::Game::Utils::ExtensionMethods
