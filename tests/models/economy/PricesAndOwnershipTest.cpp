#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "backend/AuthenticationManager.h"
#include "base/errors/Exception.h"
#include "models/economy/GenericPurchase.h"
#include "models/fortress/Fortress.h"
#include "models/fortress/FortressFull.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using std::nullopt;

template <class T>
T Priced(std::int32_t id, Currency price) {
    T item;
    item.SetId(id);
    item.SetBasePrice(price);
    return item;
}

class PricesAndOwnershipTest : public testing::Test {
protected:
    void SetUp() override {
        me = std::make_shared<PlayerFull>();
        me->SetId(50);
        AuthenticationManager::SetLoggedInPlayer(me);
    }
    void TearDown() override { AuthenticationManager::SetLoggedInPlayer(nullptr); }
    std::shared_ptr<PlayerFull> me;
};

TEST_F(PricesAndOwnershipTest, ProgressivePricesGrowWithWhatThePlayerOwns) {
    const Race race = Priced<Race>(4, Currency(1000, 5));
    const struct {
        std::vector<std::int32_t> owned;
        int coins;
    } rows[] = {{{}, 1000}, {{1}, 1100}, {{1, 2}, 1520}, {{1, 2, 3}, 2390}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.owned.size());
        me->UnlockedRacesIds = row.owned;
        const auto price = race.CurrentPrice();
        ASSERT_TRUE(price);
        EXPECT_EQ(price->Coins(), vx::Decimal(row.coins));
        EXPECT_EQ(price->Gems(), vx::Decimal(5));
    }

    // A gems-only price comes back unchanged, however much is owned.
    me->UnlockedWeaponsIds = {1, 2, 3};
    const Weapon gemWeapon = Priced<Weapon>(9, Currency(nullopt, 30));
    EXPECT_TRUE(gemWeapon.CurrentPrice()->SameValue(Currency(nullopt, 30)));

    // Blocks are not priced by count.
    me->UnlockedBlocksIds = {1, 2, 3, 4, 5};
    EXPECT_TRUE(Priced<Block>(8, Currency(200, nullopt)).CurrentPrice()->SameValue(Currency(200, nullopt)));
}

TEST_F(PricesAndOwnershipTest, AnOwnedItemIsNotPurchaseable) {
    Vexlings::Testing::ScopedLogCapture log;
    me->UnlockedRacesIds = {4};
    const Race race = Priced<Race>(4, Currency(1000, nullopt));
    EXPECT_TRUE(race.CurrentPrice()->SameValue(Currency::NotPurchaseable));
    EXPECT_TRUE(log->Contains("GetCurrentPrice<Race>() called on an item (4) that's already purchased"));

    // Owned without a base price: the same warning and answer; unowned without one: no price.
    Race unpriced;
    unpriced.SetId(4);
    ASSERT_TRUE(unpriced.CurrentPrice());
    EXPECT_TRUE(unpriced.CurrentPrice()->SameValue(Currency::NotPurchaseable));
    EXPECT_EQ(log->Count("GetCurrentPrice<Race>() called on an item (4) that's already purchased"), 3);
    unpriced.SetId(5);
    EXPECT_FALSE(unpriced.CurrentPrice());

    // Before log-in nothing is owned: the base price holds.
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    EXPECT_TRUE(race.CurrentPrice()->SameValue(Currency(1000, nullopt)));
    EXPECT_FALSE(Race().CurrentPrice());
}

TEST_F(PricesAndOwnershipTest, FreeMeansBothAmountsZero) {
    EXPECT_TRUE(Priced<Block>(1, Currency::Free).IsFree());
    EXPECT_FALSE(Priced<Block>(1, Currency(0, nullopt)).IsFree());
    EXPECT_FALSE(Priced<Block>(1, Currency(nullopt, 0)).IsFree());
    EXPECT_FALSE(Priced<Block>(1, Currency(0, 1)).IsFree());
    EXPECT_FALSE(Block().IsFree());
}

TEST_F(PricesAndOwnershipTest, OwnershipByThePlayersLists) {
    PlayerFull other;
    other.SetId(51);
    other.UnlockedRacesIds = {4};
    const Race race = Priced<Race>(4, Currency::Free);
    EXPECT_TRUE(race.IsOwnedBy(&other));
    EXPECT_FALSE(race.IsOwnedBy(me.get()));
    EXPECT_THROW(race.IsOwnedBy(nullptr), vx::ArgumentNullException);
    const GenericPurchase slot(PurchasableEntityType::FortressDesignSlot);
    EXPECT_FALSE(slot.IsOwnedBy(&other));

    // A fortress is owned by its creator and by whoever bought it.
    Fortress fortress;
    fortress.SetId(9001);
    EXPECT_FALSE(fortress.IsOwnedBy(me.get()));
    EXPECT_FALSE(fortress.IsCreatedByLoggedInUser());
    me->UnlockedFortressesIds = {9001};
    EXPECT_TRUE(fortress.IsOwnedBy(me.get()));
    FortressFull design;
    design.SetId(9002);
    design.OwnerId = 50;
    EXPECT_TRUE(design.IsOwnedBy(me.get()));
    EXPECT_TRUE(design.IsCreatedByLoggedInUser());
    EXPECT_FALSE(design.IsOwnedBy(&other));
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    EXPECT_FALSE(design.IsCreatedByLoggedInUser());
}

TEST_F(PricesAndOwnershipTest, SlotPricesForTheLoggedInPlayer) {
    me->TotalFortressDesignSlotsOwned = 2;
    EXPECT_TRUE(Fortress::GetDesignSlotPrice().SameValue(Currency(1000, 10)));
    me->TotalFortressDesignSlotsOwned = 9;
    EXPECT_TRUE(Fortress::GetDesignSlotPrice().SameValue(Currency(nullopt, 100)));
    me->TotalFortressPurchaseSlotsOwned = 4;
    EXPECT_TRUE(Fortress::GetPurchaseSlotPrice().first.SameValue(Currency(10000, 50)));
    me->TotalFortressPurchaseSlotsOwned = 8;
    const auto [price, pack] = Fortress::GetPurchaseSlotPrice();
    EXPECT_TRUE(price.SameValue(Currency(nullopt, 100)));
    EXPECT_EQ(pack, 4);
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    EXPECT_THROW(Fortress::GetDesignSlotPrice(), vx::InvalidOperationException);
    EXPECT_THROW(Fortress::GetPurchaseSlotPrice(), vx::InvalidOperationException);
}

} // namespace
