#include "battle/core/AiVsAiMatch.h"

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/operators/AiOperator.h"
#include "lobby/MatchSetup.h"
#include "runtime/ExecutionFlow.h"
#include "engine/platform/Analytics.h"
#include "tests/support/HeapInUse.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::Operators::AiOperator;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::MemoryFigures;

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

// A player who plays match after match in one session keeps nothing of the finished ones: twenty
// computer matches, each loaded, played to its end and left for the main menu in one process,
// bring the scene objects and components whose memory is held back to the count after the first,
// and the heap in use back to its level within a margin (a battle peaks at about 16 MB; the
// margin holds what the session keeps by design, such as the match logs waiting for upload).
TEST(AiVsAiMatchTest, TwentyMatchesInOneSessionLeaveNothingBehind) {
    constexpr int kMatches = 20;
    constexpr std::int32_t kSeed = 7;
    // Log lines and requests the test itself keeps are cleared after each match.
    constexpr std::int64_t kHeapMargin = 512 * 1024;
    // The local analytics services keep every event they are given, for the tests that read them;
    // here nothing reads them and the analytics go to a service that keeps none.
    HeadlessBattle::Options options;
    options.beforeBoot = [] { Engine::Analytics::SetInstance(std::make_shared<Engine::LocalAnalytics>(std::filesystem::path(), false)); };
    HeadlessBattle battle(options);
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();

    std::vector<MemoryFigures> after;
    std::string firstSummary;
    for (int played = 0; played < kMatches; ++played) {
        battle.Start(AiVsAiMatch::Record(kSeed));
        AiVsAiMatch::Begin(kSeed, *MatchSetup::Current());
        ASSERT_TRUE(battle.RunToLiveTurn(1)) << "match " << played + 1;
        Match& match = *battle.Match();
        ASSERT_TRUE(battle.RunUntil([&] { return match.Status()->Current() == MatchStatuses::GameEnded; }, 2'000'000))
            << "match " << played + 1;
        const std::string summary = AiVsAiMatch::Summarize(match).ToString();
        if (played == 0) firstSummary = summary;
        EXPECT_EQ(summary, firstSummary) << "match " << played + 1;
        match.GoBackToMainMenu();
        ASSERT_TRUE(battle.RunUntil(
            [] {
                return !Match::IsCurrentlyInstanced() &&
                       Vexlings::Game::Utils::ExecutionFlow::IsActive(Vexlings::Game::Utils::Scene::MainMenu);
            },
            2000))
            << "match " << played + 1;
        // Past the frame the battle died in, destroyed objects let go of what they held.
        battle.RunFrames(5);
        battle.Log().Clear();
        battle.Backend().ClearRequests();
        after.push_back(MemoryFigures::Now());
        std::cout << "after match " << played + 1 << ": " << after.back().ToString() << std::endl;
    }
    for (int played = 1; played < kMatches; ++played) {
        EXPECT_EQ(after[played].live.sceneObjects, after[0].live.sceneObjects) << "after match " << played + 1;
        EXPECT_EQ(after[played].live.components, after[0].live.components) << "after match " << played + 1;
        EXPECT_LE(std::llabs(after[played].heapBytes - after[0].heapBytes), kHeapMargin) << "after match " << played + 1;
    }
}

} // namespace
