#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/AuthenticationManager.h"
#include "base/errors/Exception.h"
#include "models/economy/GenericPurchase.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/fortress/Fortress.h"
#include "models/fortress/FortressFull.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Banner.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"

namespace {

using namespace Vexlings::Models;
namespace Ext = Vexlings::Models::Extensions::ExtensionMethods;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using std::nullopt;

template <class F>
std::string FailureOf(F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

TEST(EconomyExtensionsTest, CratesAndBoosts) {
    EXPECT_EQ(Ext::GetName(CrateType::Wood), "Wooden Crate");
    EXPECT_EQ(Ext::GetName(CrateType::Gold), "Golden Treasure");
    EXPECT_EQ(FailureOf([] { Ext::GetName(static_cast<CrateType>(5)); }), "Crate type 5 does not have a name");
    EXPECT_EQ(Ext::GetRewardCauseForOpening(CrateType::Gold), RewardCause::GoldCrateUnlocked);
    EXPECT_EQ(Ext::GetRewardCauseForOpening(CrateType::Wood), RewardCause::WoodCrateUnlocked);
    EXPECT_EQ(FailureOf([] { Ext::GetRewardCauseForOpening(static_cast<CrateType>(7)); }),
              "Crate type 7 does not have a reward cause for opening");
    EXPECT_EQ(Ext::CrateUnlockAmounts().at(CrateType::Silver), 25);
    EXPECT_EQ(Ext::CrateValues().at(CrateType::Bronze), 280);

    EXPECT_EQ(Ext::GetCoinMultiplier(CoinBoost::Single), 0.5f);
    EXPECT_EQ(Ext::GetCoinMultiplier(CoinBoost::Triple), 2.0f);
    EXPECT_EQ(Ext::GetCoinMultiplier(CoinBoost::ManualAds), 0.0f);
    EXPECT_EQ(Ext::GetCoinMultiplier(CoinBoost::NotUsedYet), 0.0f);
    EXPECT_EQ(Ext::GetBonusKeys(CoinBoost::Triple), 2);
    EXPECT_EQ(Ext::GetBonusKeys(CoinBoost::Double), 1);
    EXPECT_EQ(Ext::GetBonusKeys(CoinBoost::Single), 0);
}

TEST(EconomyExtensionsTest, ProgressivePrices) {
    const Currency base(1000, 7);
    const struct {
        int owned;
        int coins;
    } rows[] = {{1, 1100}, {2, 1520}, {3, 2390}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.owned);
        const Currency price = Ext::GetPriceBasedOnOwnedItems(base, row.owned);
        EXPECT_EQ(price.Coins(), vx::Decimal(row.coins));
        EXPECT_EQ(price.Gems(), vx::Decimal(7));
    }
    EXPECT_TRUE(Ext::GetPriceBasedOnOwnedItems(base, 0).SameValue(base));
    const Currency gemsOnly(nullopt, 40);
    EXPECT_TRUE(Ext::GetPriceBasedOnOwnedItems(gemsOnly, 5).SameValue(gemsOnly));

    EXPECT_TRUE(Ext::IsProgressivelyPriced(&typeid(Race)));
    EXPECT_TRUE(Ext::IsProgressivelyPriced(&typeid(Banner)));
    EXPECT_FALSE(Ext::IsProgressivelyPriced(&typeid(Block)));
    // A type that names no purchasable kind fails with the kind lookup's own error.
    EXPECT_THROW(Ext::IsProgressivelyPriced(&typeid(Currency)), vx::ArgumentException);
    EXPECT_EQ(FailureOf([] { Ext::IsProgressivelyPriced(&typeid(Currency)); }),
              FailureOf([] { Ext::GetPurchaseableType(typeid(Currency)); }));
    EXPECT_FALSE(Ext::IsProgressivelyPriced(static_cast<const std::type_info*>(nullptr)));
    const Weapon weapon;
    EXPECT_TRUE(Ext::IsProgressivelyPriced(&weapon));
    const GenericPurchase slot(PurchasableEntityType::FortressDesignSlot);
    EXPECT_FALSE(Ext::IsProgressivelyPriced(&slot));
    EXPECT_FALSE(Ext::IsProgressivelyPriced(static_cast<const IPurchasableBase*>(nullptr)));
}

TEST(EconomyExtensionsTest, AddingAndSubtractingPrices) {
    const Currency coins(100, nullopt), gems(nullopt, 5), thirty(30, nullopt);
    const Currency sum = Ext::Add(&coins, &gems);
    EXPECT_EQ(sum.Coins(), vx::Decimal(100));
    EXPECT_EQ(sum.Gems(), vx::Decimal(5));
    const Currency difference = Ext::Subtract(&coins, &thirty);
    EXPECT_EQ(difference.Coins(), vx::Decimal(70));
    EXPECT_FALSE(difference.Gems());
    EXPECT_TRUE(Ext::Add<Currency>(nullptr, &gems).SameValue(gems));
    EXPECT_TRUE(Ext::Add<Currency>(&coins, nullptr).SameValue(coins));
    EXPECT_TRUE(Ext::Subtract<Currency>(nullptr, &thirty).SameValue(Currency(-30, nullopt)));
    EXPECT_TRUE(Ext::Add<Currency>(nullptr, nullptr).SameValue(Currency::NotPurchaseable));
}

TEST(EconomyExtensionsTest, PurchasableKindsNamesAndDetails) {
    EXPECT_EQ(Ext::GetPurchaseableType(typeid(FortressFull)), PurchasableEntityType::Fortress);
    EXPECT_EQ(Ext::GetPurchaseableType(typeid(Fortress)), PurchasableEntityType::Fortress);
    EXPECT_THROW(Ext::GetPurchaseableType(typeid(Currency)), vx::ArgumentException);
    Race race;
    race.SetId(3);
    race.SetName(std::string("Hippos"));
    EXPECT_EQ(Ext::GetPurchaseableType(race), PurchasableEntityType::Race);
    const GenericPurchase repick(PurchasableEntityType::WeeklyMissionRepick);
    EXPECT_EQ(Ext::GetPurchaseableType(repick), PurchasableEntityType::WeeklyMissionRepick);

    EXPECT_EQ(Ext::GetPurchaseableName(&race), "'Hippos' race");
    Skin skin;
    skin.SetName(std::string("skin_31"));
    skin.DisplayedName = "Night Owl";
    EXPECT_EQ(Ext::GetPurchaseableName(&skin), "'Night Owl' skin");
    EXPECT_THROW(Ext::GetPurchaseableName(nullptr), vx::ArgumentNullException);

    const Purchase purchase = Ext::GetPurchaseableDetails(&race, Currency(250, nullopt));
    EXPECT_EQ(purchase.ItemId, 3);
    EXPECT_EQ(purchase.Type, PurchasableEntityType::Race);
    EXPECT_TRUE(purchase.PaidAmount->SameValue(Currency(250, nullopt)));
    EXPECT_THROW(Ext::GetPurchaseableDetails(nullptr, Currency()), vx::ArgumentNullException);
}

TEST(EconomyExtensionsTest, FortressSaleStatusRules) {
    using S = FortressSaleStatus;
    const struct {
        S status;
        bool ownerPlays, othersPlay, modifiable, sellable;
    } rows[] = {
        {S::NotSold, true, false, true, true},
        {S::OnSale, true, true, false, false},
        {S::CreatorInitiatedReview, true, false, true, true},
        {S::SystemInitiatedReview, false, false, true, true},
        {S::PendingApproval, true, false, false, false},
        {S::NoMoreOnSale, true, true, true, true},
        {S::Revoked, false, false, false, false},
        {S::CategoryChanged, true, true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(ToString(row.status));
        EXPECT_EQ(Ext::CanBeUsedIngame(row.status, true), row.ownerPlays);
        EXPECT_EQ(Ext::CanBeUsedIngame(row.status, false), row.othersPlay);
        EXPECT_EQ(Ext::CanBeModified(row.status), row.modifiable);
        EXPECT_EQ(Ext::CanBePutOnSale(row.status), row.sellable);
    }
}

TEST(EconomyExtensionsTest, OnlyOwnFortressesCanBeModified) {
    auto me = std::make_shared<PlayerFull>();
    me->SetId(12);
    AuthenticationManager::SetLoggedInPlayer(me);
    Fortress own;
    own.OwnerId = 12;
    own.Status = FortressSaleStatus::OnSale;
    EXPECT_FALSE(Ext::CanBeModified(&own));
    own.ServerSideValidation = FortressServerSideValidationOutcome::ExcessiveValue;
    EXPECT_TRUE(Ext::CanBeModified(&own));
    Fortress bought = own;
    bought.OwnerId = 13;
    EXPECT_FALSE(Ext::CanBeModified(&bought));
    own.Status = FortressSaleStatus::NotSold;
    own.ServerSideValidation = FortressServerSideValidationOutcome::CorrectlyValidated;
    EXPECT_TRUE(Ext::CanBeModified(&own));
    EXPECT_FALSE(Ext::CanBeModified(static_cast<const Fortress*>(nullptr)));
    AuthenticationManager::SetLoggedInPlayer(nullptr);
    EXPECT_FALSE(Ext::CanBeModified(&own));
}

TEST(EconomyExtensionsTest, FortressCategoryByValue) {
    const std::pair<float, FortressCategory> rows[] = {{0, FortressCategory::Blockhouse},
                                                       {6000, FortressCategory::Blockhouse},
                                                       {6000.5f, FortressCategory::Keep},
                                                       {10000, FortressCategory::Keep},
                                                       {12000, FortressCategory::Stronghold},
                                                       {15000, FortressCategory::Stronghold},
                                                       {15001, FortressCategory::Invalid}};
    for (const auto& [value, category] : rows) EXPECT_EQ(Ext::CalculateFortressCategory(value), category) << value;
}

TEST(EconomyExtensionsTest, MergingRules) {
    EXPECT_EQ(Ext::Merge(RuleModifiers::AllowedFortresses, 7, 6), 6);
    EXPECT_EQ(Ext::Merge(RuleModifiers::RandomPicks, 0x1FF, 0x3FF), 0xFF);
    EXPECT_EQ(Ext::Merge(RuleModifiers::AngerMultiplier, 2, 3), 5);
    EXPECT_EQ(Ext::Merge(RuleModifiers::AlteredCoinRewards, 100, -40), 60);
    EXPECT_EQ(Ext::Merge(RuleModifiers::DraftPicks, 9, 4), 0);
    EXPECT_EQ(FailureOf([] { Ext::Merge(RuleModifiers::DamageModifier, 1, 2); }),
              "DamageModifier is not supported in Merge");
    EXPECT_THROW(Ext::Merge(RuleModifiers::None, 1, 2), vx::NotSupportedException);
    const std::pair<const RuleModifiers, std::int32_t> pair{RuleModifiers::AlteredXpRewards, 40};
    EXPECT_EQ(Ext::MergeWith(pair, 10), 50);

    auto preset = std::make_shared<Ext::RuleSet>(Ext::RuleSet{{RuleModifiers::AllowedFortresses, 3},
                                                              {RuleModifiers::AngerMultiplier, 50}});
    const auto copy = Ext::MergeWith(preset, nullptr, true);
    EXPECT_NE(copy, preset);
    EXPECT_EQ(*copy, *preset);
    const Ext::RuleSet additions{{RuleModifiers::AngerMultiplier, 10}, {RuleModifiers::RandomPicks, 1}};
    const auto merged = Ext::MergeWith(preset, &additions, true);
    EXPECT_EQ(*merged, (Ext::RuleSet{{RuleModifiers::AllowedFortresses, 3},
                                     {RuleModifiers::AngerMultiplier, 60},
                                     {RuleModifiers::RandomPicks, 1}}));
    EXPECT_EQ(preset->at(RuleModifiers::AngerMultiplier), 50);
    const auto inPlace = Ext::MergeWith(preset, &additions, false);
    EXPECT_EQ(inPlace, preset);
    EXPECT_EQ(preset->at(RuleModifiers::AngerMultiplier), 60);
    EXPECT_THROW(Ext::MergeWith(nullptr, &additions, true), vx::ArgumentNullException);
}

TEST(EconomyExtensionsTest, MatchKindConversions) {
    EXPECT_EQ(Ext::GetOpponentType(MatchmakingType::Ranked | MatchmakingType::Arena), OpponentType::RankedOpponent);
    EXPECT_EQ(Ext::GetOpponentType(MatchmakingType::Arena | MatchmakingType::Battle), OpponentType::RandomOnlineOpponent);
    EXPECT_EQ(Ext::GetOpponentType(MatchmakingType::Invitation), OpponentType::FriendUponInvite);
    EXPECT_EQ(Ext::GetOpponentType(MatchmakingType::Brawl), OpponentType::Invalid);

    EXPECT_EQ(Ext::GetMatchType(MatchmakingType::Arena | MatchmakingType::Brawl | MatchmakingType::Warfare), MatchType::Brawl);
    EXPECT_EQ(Ext::GetMatchType(MatchmakingType::Warfare), MatchType::Warfare);
    EXPECT_THROW(Ext::GetMatchType(MatchmakingType::Arena), vx::NotSupportedException);

    EXPECT_EQ(Ext::GetMatchmakingType(MatchType::Battle, OpponentType::RandomOnlineBot),
              MatchmakingType::Arena | MatchmakingType::Battle);
    EXPECT_EQ(vx::ToUnderlying(Ext::GetMatchmakingType(MatchType::Battle, OpponentType::RandomOnlineBot)), 33);
    EXPECT_EQ(Ext::GetMatchmakingType(MatchType::Skirmish, OpponentType::RankedOpponent),
              MatchmakingType::Ranked | MatchmakingType::Skirmish);
    EXPECT_EQ(Ext::GetMatchmakingType(MatchType::Brawl, OpponentType::FriendUponInvite),
              MatchmakingType::Invitation | MatchmakingType::Brawl);
    EXPECT_THROW(Ext::GetMatchmakingType(MatchType::Tutorial, OpponentType::LocalAi), vx::NotSupportedException);
    EXPECT_THROW(Ext::GetMatchmakingType(MatchType::Battle, OpponentType::LocalAi), vx::NotSupportedException);

    EXPECT_EQ(Ext::ToRewardCause(TutorialStep::FirstStep), RewardCause::TutorialFirstStepCompleted);
    EXPECT_EQ(Ext::ToRewardCause(TutorialStep::SecondStep), RewardCause::TutorialSecondStepCompleted);
    EXPECT_THROW(Ext::ToRewardCause(TutorialStep::None), vx::NotSupportedException);
    EXPECT_EQ(Ext::ToHintCollection(TutorialStep::FirstStep), HintCollections::TutorialFirstMatch);
    EXPECT_EQ(Ext::ToHintCollection(TutorialStep::SecondStep), HintCollections::TutorialSecondMatch);
    EXPECT_THROW(Ext::ToHintCollection(TutorialStep::None), vx::NotSupportedException);
}

TEST(EconomyExtensionsTest, PlatformsAndPortraits) {
    using Vexlings::ClientType;
    EXPECT_TRUE(Ext::SupportsAndroid64(ClientType::Android_Arm_64));
    EXPECT_TRUE(Ext::SupportsAndroid64(ClientType::Android_Arm_32 | ClientType::Android_Arm_Exynos));
    EXPECT_TRUE(Ext::SupportsAndroid64(ClientType::Android_Arm_OS9));
    EXPECT_FALSE(Ext::SupportsAndroid64(ClientType::Android_Intel_64 | ClientType::iOS_64));

    EXPECT_EQ(Ext::GetPortraitId(57, AnimalType::Tall), 572);
    EXPECT_EQ(Ext::GetPortraitId(10, AnimalType::Small), 100);
    std::int32_t skin = 0;
    AnimalType animal{};
    Ext::GetPortraitIndices(572, skin, animal);
    EXPECT_EQ(skin, 57);
    EXPECT_EQ(animal, AnimalType::Tall);
}

} // namespace
