#include "battle/core/AiVsAiMatch.h"

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/operators/AiOperator.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::Operators::AiOperator;
using Vexlings::Testing::HeadlessBattle;

// More turns than an easy match takes: a match still on past it is stuck.
constexpr int kTurnBound = 120;

struct PlayedMatch {
    bool ended = false;
    bool bothSidesAi = false;
    AiVsAiMatch::Summary summary;
    std::vector<std::string> log;
};

// The seed's match with the sample data and content, headless, until the match ends or the turn
// bound is passed.
PlayedMatch Play(std::int32_t seed) {
    PlayedMatch played;
    HeadlessBattle battle;
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    battle.Start(AiVsAiMatch::Record(seed));
    AiVsAiMatch::Begin(seed, *MatchSetup::Current());
    if (!battle.RunToLiveTurn(1)) return played;
    Match& match = *battle.Match();
    played.bothSidesAi = dynamic_cast<AiOperator*>(match.LeftOpponent()->Operator.get()) != nullptr &&
                         dynamic_cast<AiOperator*>(match.RightOpponent()->Operator.get()) != nullptr;
    played.ended = battle.RunUntil(
        [&] {
            return match.Status()->Current() == MatchStatuses::GameEnded || match.PlayedTurns().size() > static_cast<std::size_t>(kTurnBound);
        },
        2'000'000) &&
                   match.Status()->Current() == MatchStatuses::GameEnded;
    played.summary = AiVsAiMatch::Summarize(match);
    played.log = battle.MatchLogLines();
    return played;
}

// The computer plays both sides from boot to the end of the match in a bounded number of turns;
// the same seed plays the same match again, line for line of the match log.
TEST(AiVsAiMatchTest, ASeedPlaysTheSameWholeMatchTwice) {
    const PlayedMatch first = Play(7);
    ASSERT_TRUE(first.bothSidesAi);
    ASSERT_TRUE(first.ended) << first.summary.ToString();
    EXPECT_FALSE(first.summary.Winner.empty());
    EXPECT_GT(first.summary.Turns, 1);
    EXPECT_LE(first.summary.Turns, kTurnBound);
    EXPECT_GT(first.summary.LeftDamageReceived + first.summary.RightDamageReceived, 0.0f);

    const PlayedMatch second = Play(7);
    EXPECT_TRUE(second.bothSidesAi);
    ASSERT_TRUE(second.ended);
    EXPECT_EQ(second.summary.ToString(), first.summary.ToString());
    ASSERT_EQ(second.log.size(), first.log.size());
    EXPECT_EQ(second.log, first.log);
}

} // namespace
