/*
 * Turns a list of shared pointers into the one to show: unwanted entries are dropped, then a
 * stable sort runs on a tuple key. Tuples compare field by field, so a later field counts only
 * where the earlier ones are equal. Both functions work on their own vector and return it, so a
 * caller that passes a copy keeps its list unchanged.
 */
#include "menus/friends/FriendsOrdering.h"

#include "models/extensions/ModelsExtensions.h"
#include "models/match/PendingMatch.h"
#include "models/player/Player.h"

#include "base/types/Enum.h"

#include <algorithm>
#include <tuple>

namespace Vexlings::Game::Menu::FriendsOrdering {

std::vector<std::shared_ptr<Models::Player>> OrderFriends(std::vector<std::shared_ptr<Models::Player>> players) {
    // Null entries must go before the sort, whose comparison dereferences the pointers without a
    // check.
    std::erase_if(players, [](const auto& player) { return !player || player->Friendship() != Models::FriendshipStatus::Accepted; });
    const auto key = [](const Models::Player& player) {
        // Smaller sorts first: false before true, so each "first" flag is negated.
        return std::make_tuple(!Utils::ModelsExtensions::IsPlatformCompatible(&player), !player.SameInstalledVersion(),
                               vx::ToUnderlying(player.Status()), vx::ToUnderlying(player.Availability()), -player.LastAccess.Ticks());
    };
    std::stable_sort(players.begin(), players.end(), [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
    return players;
}

std::vector<std::shared_ptr<Models::PendingMatch>> OrderPendingMatches(std::vector<std::shared_ptr<Models::PendingMatch>> matches) {
    std::erase_if(matches, [](const auto& match) { return !match; });
    const auto key = [](const Models::PendingMatch& match) {
        // A match without an opponent counts as one whose opponent is not in the menus.
        const bool opponentInMenu = match.Opponent() && match.Opponent()->Status() == PlayerStatus::Menu;
        return std::make_tuple(!match.IsOpponentPlaying, !opponentInMenu, !match.IsYourTurn, match.MatchExpiryTime.Ticks());
    };
    std::stable_sort(matches.begin(), matches.end(), [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
    return matches;
}

} // namespace Vexlings::Game::Menu::FriendsOrdering
