/*
 * Checks which races, weapons and blocks a player owns, gets for free or is offered, against a
 * small in-memory catalogue. The fixture builds a player with unlocked and free ids, logs that
 * player in and fills the Cache with fake connections; the tests then compare the ids or flags
 * that the possession functions return. The Cache and the logged-in player are static state, so
 * they are set up before each test and cleared after it.
 */
#include "models/extensions/PlayerPossessionsExtensions.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "models/economy/Currency.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Weapon.h"

#include "base/time/TimeSpan.h"

#include <gtest/gtest.h>

namespace {

using namespace Vexlings::Models;
namespace Possessions = Vexlings::Models::Extensions::PlayerPossessionsExtensions;
using Caching::Cache;
using Caching::FakeCachedEntityConnection;

template <class T>
std::shared_ptr<T> Item(std::int32_t id, int coins, EntityAvailability availability = EntityAvailability::Available) {
    auto item = std::make_shared<T>();
    item->SetId(id);
    // With 0 coins the whole price is zero, and that alone makes race 1 and weapons 1 and 11 free
    // for everyone.
    item->SetBasePrice(Currency(coins, 0));
    item->SetAvailability(availability);
    return item;
}

// Static data: each set holds all of its records from the first request on.
template <class T>
std::shared_ptr<FakeCachedEntityConnection<T>> StaticSet(std::vector<std::shared_ptr<T>> records) {
    auto connection = std::make_shared<FakeCachedEntityConnection<T>>(std::move(records));
    connection->SetRetrievalPolicy(Caching::CacheRetrieval::AllWhenRequested);
    connection->SetExpiresIn(vx::TimeSpan::FromHours(1));
    return connection;
}

// Keeps the order and any duplicates, so a comparison of ids also checks how the lists are sorted.
template <class T>
std::vector<std::int32_t> Ids(const std::vector<std::shared_ptr<T>>& items) {
    std::vector<std::int32_t> ids;
    for (const auto& item : items) ids.push_back(item->Id());
    return ids;
}

class PlayerPossessionsExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        player->SetId(1002);
        player->UnlockedRacesIds = {5, 2};
        player->UnlockedWeaponsIds = {9};
        player->UnlockedBlocksIds = {199};
        // Of these three only race 3 is still available in the catalogue below, so it is the only
        // one that can be offered.
        player->FreeRacesIds = {3, 4, 6};
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(player);
        Cache::Initialize(
            {StaticSet(std::vector<std::shared_ptr<Race>>{
                 Item<Race>(1, 0), Item<Race>(2, 500), Item<Race>(3, 500), Item<Race>(4, 500, EntityAvailability::Deprecated),
                 Item<Race>(5, 900, EntityAvailability::Deprecated), Item<Race>(6, 500, EntityAvailability::Deleted),
                 Item<Race>(7, 800)}),
             StaticSet(
                 std::vector<std::shared_ptr<Weapon>>{Item<Weapon>(1, 0), Item<Weapon>(9, 100), Item<Weapon>(11, 0)}),
             StaticSet(
                 std::vector<std::shared_ptr<Block>>{Item<Block>(199, 10, EntityAvailability::Deprecated)})},
            {}, true);
    }
    void TearDown() override {
        Cache::Clear();
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
    }

    std::shared_ptr<PlayerFull> player = std::make_shared<PlayerFull>();
};

// For the races, unlocked {5, 2} loses 5 and leaves 2; then come race 1, whose price is zero, and
// race 3 from the player's free list, giving {2, 1, 3}.
TEST_F(PlayerPossessionsExtensionsTest, AvailableItemsAreTheOwnedThenTheFreeOnesStillOnSale) {
    // Owned 5 is deprecated, free-of-the-week 4 deprecated and 6 deleted: none of them is offered.
    EXPECT_EQ(Ids(Possessions::GetAvailableRaces(*player)), (std::vector<std::int32_t>{2, 1, 3}));
    // Weapon 9 comes first because it is unlocked, although its id is higher than that of the free
    // weapon 1.
    EXPECT_EQ(Ids(Possessions::GetAvailableWeapons(*player)), (std::vector<std::int32_t>{9, 1, 11}));
    // The owned list keeps what is no longer sold.
    EXPECT_EQ(Ids(Possessions::GetOwnedRaces(*player)), (std::vector<std::int32_t>{5, 2}));
    EXPECT_EQ(Ids(Possessions::GetOwnedBlocks(*player)), (std::vector<std::int32_t>{199}));
}

TEST_F(PlayerPossessionsExtensionsTest, OnlyRacesAreTemporarilyFree) {
    const auto weekly = Cache::Manager().Get<Race>(3);
    // With false only the price counts, and race 3 costs 500; with true the free list of the
    // logged-in player counts as well.
    EXPECT_FALSE(Possessions::IsFree(*weekly, false));
    EXPECT_TRUE(Possessions::IsFree(*weekly, true));
    EXPECT_FALSE(Possessions::IsFree(*Cache::Manager().Get<Race>(7), true));
    EXPECT_TRUE(Possessions::IsFree(*Cache::Manager().Get<Weapon>(1), false));
    EXPECT_TRUE(Possessions::IsPurchasedBy(*Cache::Manager().Get<Race>(2), *player));
    EXPECT_FALSE(Possessions::IsPurchasedBy(*weekly, *player));
    // IsFree is given no player and depends on the logged-in one, so logging out changes its
    // answer for the same race.
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
    EXPECT_FALSE(Possessions::IsFree(*weekly, true)) << "nobody logged in, no race of the week";
}

} // namespace
