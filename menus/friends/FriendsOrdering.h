#pragma once
// The orders of the friends scene's lists: accepted friends by who can play with this device now,
// and running matches by how soon they want the player.

#include <memory>
#include <vector>

namespace Vexlings::Models {
class PendingMatch;
class Player;
} // namespace Vexlings::Models

namespace Vexlings::Game::Menu::FriendsOrdering {

// Accepted friends only: platform-compatible first, then the same installed version, then by
// presence (in the menus first, offline last), then availability, then the latest access first.
// Players equal on all of these keep their order.
std::vector<std::shared_ptr<Models::Player>> OrderFriends(std::vector<std::shared_ptr<Models::Player>> players);

// Matches the opponent is playing first, then opponents in the menus, then the player's turn, then
// the soonest expiry. Stable as well.
std::vector<std::shared_ptr<Models::PendingMatch>> OrderPendingMatches(std::vector<std::shared_ptr<Models::PendingMatch>> matches);

} // namespace Vexlings::Game::Menu::FriendsOrdering
