/*
 * Checks that the comparer gives the difference of two statuses' numbers, first minus second, and
 * that the same object works as the ordering for a standard sort.
 */
#include "utils/platform/PlayerStatusComparer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Vexlings::PlayerStatus;
using Vexlings::PlayerStatusComparer;

TEST(PlayerStatusComparerTest, OrdersStatusesByTheirNumbers) {
    const PlayerStatusComparer& comparer = PlayerStatusComparer::Default;
    // Offline's number is five above Menu's, so swapping the arguments flips the sign.
    EXPECT_EQ(comparer.Compare(PlayerStatus::Offline, PlayerStatus::Menu), 5);
    EXPECT_EQ(comparer.Compare(PlayerStatus::Menu, PlayerStatus::Offline), -5);
    EXPECT_EQ(comparer.Compare(PlayerStatus::Ingame, PlayerStatus::Ingame), 0);
    EXPECT_EQ(comparer.GetValue(PlayerStatus::MatchSetup), 4);

    std::vector<PlayerStatus> statuses = {PlayerStatus::Offline, PlayerStatus::Ingame, PlayerStatus::Menu,
                                          PlayerStatus::MatchSetup, PlayerStatus::WatchingReplay,
                                          PlayerStatus::WaitingForAutoMatchmaking};
    // The comparer is passed as a function object, and std::sort needs a strict weak ordering from
    // it; Offline, first in the input, ends up last.
    std::sort(statuses.begin(), statuses.end(), comparer);
    const std::vector<PlayerStatus> expected = {PlayerStatus::Menu, PlayerStatus::WaitingForAutoMatchmaking,
                                                PlayerStatus::WatchingReplay, PlayerStatus::Ingame,
                                                PlayerStatus::MatchSetup, PlayerStatus::Offline};
    EXPECT_EQ(statuses, expected);
}

} // namespace
