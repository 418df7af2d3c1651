#include <gtest/gtest.h>

#include <vector>

#include "base/errors/Exception.h"
#include "models/economy/BasicRewardCollection.h"
#include "models/economy/Crates.h"
#include "models/json/Json.h"
#include "models/economy/Reward.h"

namespace {

using namespace Vexlings::Models;

TEST(RewardTest, VictoryRewardsPercentByTurns) {
    const struct {
        int turns;
        float percent;
    } cases[] = {{0, 0.0f}, {5, 0.0f}, {6, 0.5f}, {11, 0.5f}, {12, 1.0f}, {40, 1.0f}};
    for (const auto& c : cases) EXPECT_EQ(Reward::GetVictoryRewardsPercent(c.turns), c.percent) << c.turns;
}

TEST(RewardTest, HasContentAndText) {
    EXPECT_FALSE(Reward(RewardType::Coins, RewardCause::MatchWon, 0, std::nullopt, "").HasContent());
    EXPECT_TRUE(Reward(RewardType::Coins, RewardCause::MatchWon, 1, std::nullopt, "").HasContent());
    EXPECT_TRUE(Reward(RewardType::Crate, RewardCause::MatchWon, 0, std::nullopt, "").HasContent());
    EXPECT_EQ(Reward(RewardType::Gems, RewardCause::DailyVictory, 3, std::nullopt, "why").ToString(),
              "DailyVictory reward (content: Gems, 3); reason: why)");
}

TEST(RewardTest, CollectionEnumeratesTypesWithTheirContentsAndCause) {
    auto collection = Extensions::ParseJson<BasicRewardCollection>(R"({"_types":[1,2],"_contents":[100],"Cause":3})");
    std::vector<Reward> rewards(collection.begin(), collection.end());
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].Type, RewardType::Coins);
    EXPECT_EQ(rewards[0].Content, 100);
    EXPECT_EQ(rewards[1].Type, RewardType::Gems);
    EXPECT_EQ(rewards[1].Content, 0);
    for (const Reward& r : rewards) EXPECT_EQ(r.Cause, RewardCause::WeeklyMissionCompleted);
}

TEST(RewardTest, CratesByKind) {
    Crates crates;
    crates[CrateType::Gold] = 2;
    EXPECT_EQ(crates.ToString(), "Wood: 0 | Iron: 0 | Bronze: 0 | Silver: 0 | Gold: 2");
    EXPECT_EQ(Extensions::ToJson(crates), R"({"_availability":[0,0,0,0,2]})");
    const auto short_ = Extensions::ParseJson<Crates>(R"({"_availability":[1,2]})");
    EXPECT_EQ(short_[CrateType::Iron], 2);
    try {
        (void)short_[CrateType::Bronze];
        ADD_FAILURE() << "read past the counts";
    } catch (const vx::IndexOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "Index was outside the bounds of the array.");
    }
}

} // namespace
