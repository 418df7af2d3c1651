/*
 * Checks what ItemTransactionDetails and CurrencySpentDetails hold after construction. The first
 * test runs a table of causes through the constructor and compares just the stored cause. The
 * second reads the fields back one by one, including the optional transaction id, which is kept as
 * text.
 */
#include "utils/settings/ItemTransactionDetails.h"

#include "utils/settings/CurrencySpentDetails.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Utils::CurrencySpentDetails;
using Vexlings::Game::Utils::ItemTransactionDetails;
using Vexlings::Models::RewardCause;
using Vexlings::Models::RewardType;

TEST(ItemTransactionDetailsTest, CauseNamesDropTheRankedSeasonLeague) {
    struct Case {
        ItemTransactionDetails details;
        const char* cause;
    };
    // The league is cut whether the cause comes as a RewardCause member or as a string literal:
    // "RankedSeasonCompletedSilver" ends as "RankedSeasonCompleted". Causes without that prefix,
    // such as "BazaarSale", must pass unchanged.
    const Case cases[] = {
        {{RewardCause::RankedSeasonCompletedGold, 3, RewardType::Crate, "4"}, "RankedSeasonCompleted"},
        {{RewardCause::RankedSeasonCompletedWood, 1, RewardType::Coins, ""}, "RankedSeasonCompleted"},
        {{RewardCause::MatchWon, 250, RewardType::Coins, "0"}, "MatchWon"},
        {{"RankedSeasonCompletedSilver", 1, RewardType::Gems, "0"}, "RankedSeasonCompleted"},
        {{"BazaarSale", 1, RewardType::UnlockedFortress, "77"}, "BazaarSale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        EXPECT_EQ(c.details.Cause, c.cause);
    }
}

TEST(ItemTransactionDetailsTest, StoresTheFieldsAndTheTransactionIdAsText) {
    const vx::Guid transaction = vx::Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    const ItemTransactionDetails details(RewardCause::Purchase, 2.5f, RewardType::UnlockedSkin, "31", transaction);
    EXPECT_EQ(details.Cause, "Purchase");
    EXPECT_EQ(details.Quantity, 2.5f);
    EXPECT_EQ(details.ItemType, RewardType::UnlockedSkin);
    EXPECT_EQ(details.Id, "31");
    // The id was parsed from upper-case digits, so this also pins the lower-case form of the
    // stored text.
    EXPECT_EQ(details.TransactionId, "0f8fad5b-d9cb-469f-a165-70867728950e");

    EXPECT_FALSE(ItemTransactionDetails(RewardCause::Purchase, 1, RewardType::Gems, "0").TransactionId.has_value());

    const CurrencySpentDetails spent(RewardType::Gems, "UnlockedRace", "12", 90);
    EXPECT_EQ(spent.CurrencyType, RewardType::Gems);
    EXPECT_EQ(spent.UnlockedItemType, "UnlockedRace");
    EXPECT_EQ(spent.ItemId, "12");
    EXPECT_EQ(spent.Price, 90.0f);
}

} // namespace
