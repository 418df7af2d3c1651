#include "battle/core/Match.h"

#include "battle/core/MatchStatus.h"
#include "battle/core/TurnDetails.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "tests/support/battle/BattlePace.h"
#include "tests/support/battle/HeadlessBattle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Models::AttackType;
using Vexlings::Testing::BattlePace;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::SameMatchLog;

constexpr int kTurns = 8;

// The match log of a skip-only battle played from its set-up until its first live turn.
std::vector<std::string> PlayedLog(double frameDuration, std::optional<float> timeScale) {
    HeadlessBattle::Options options;
    options.frameDuration = frameDuration;
    options.forcedTimeScale = timeScale;
    HeadlessBattle battle(options);
    auto record = HeadlessBattle::HotseatRecord();
    for (std::int16_t turn = 1; turn <= kTurns; ++turn)
        record->AttacksPerformed.push_back(*HeadlessBattle::AttackOf(turn, AttackType::Skip, 500 + turn));
    battle.Start(record);
    const bool live = battle.RunUntil(
        [&] {
            const auto* match = battle.Match();
            return match && match->FullyInitialized() && match->Status()->Current() == MatchStatuses::Turn &&
                   match->CurrentTurn() && match->CurrentTurn()->TurnNumber == kTurns + 1;
        },
        200000);
    EXPECT_TRUE(live);
    return battle.MatchLogLines();
}

// The simulation depends on the physics steps only: the frame rate, frames far shorter than a step
// and the time scale change how many steps a frame runs, never which steps happen, so the match log
// comes out the same to the byte.
TEST(DeterminismTest, MatchLogIsTheSameAtAnyFrameRateAndTimeScale) {
    const auto reference = PlayedLog(1.0 / 30.0, std::nullopt);
    ASSERT_GT(reference.size(), 100u);
    for (const BattlePace& pace : BattlePace::Others()) {
        SCOPED_TRACE(pace.name);
        EXPECT_TRUE(SameMatchLog(reference, PlayedLog(pace.frameDuration, pace.forcedTimeScale)));
    }
}

} // namespace
