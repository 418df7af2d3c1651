/*
 * Checks the ranked standing, the difference between two standings and the edge fights, the short
 * series that decide a promotion or a retrogression. Standing builds the inputs,
 * RankedStatusDifference compares a pair of them and names the outcome of the last match, and
 * EdgeFight reads and writes the packed byte inside a standing. The clock is fixed for each case,
 * since a standing belongs to a year and a season.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "engine/core/Loop.h"
#include "models/extensions/RankExtensions.h"
#include "models/json/Json.h"
#include "models/ranking/EdgeFight.h"
#include "models/ranking/RankedStatus.h"
#include "models/ranking/RankedStatusDifference.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

const vx::DateTime kFightStart(2020, 7, 1, 10, 0, 0, vx::DateTimeKind::Utc);

// Without the fighting flag no start time is set, and a standing with no start time is in no edge
// fight. The byte alone does not begin one.
RankedStatus Standing(Rank rank, std::uint8_t division, float points, std::uint8_t edgeByte = 0, bool fighting = false) {
    RankedStatus status;
    status.SetRank(rank);
    status.SetDivision(division);
    status.SetDivisionPoints(points);
    status.SetYear(20);
    status.SetSeason(Season::Summer);
    status.SetEdgeFightStatus(edgeByte);
    if (fighting) status.SetEdgeFightElapsedTime(kFightStart);
    return status;
}

// The summer 2020 season runs, so the standings above are of the current season.
class RankedStatusTest : public testing::Test {
protected:
    // The clock is replaced and the engine loop shut down before each case, and both are undone or
    // repeated afterwards, so no case depends on what ran before it.
    void SetUp() override {
        vx::DateTime::SetUtcNowProvider([] { return vx::DateTime(2020, 7, 10, 12, 0, 0, vx::DateTimeKind::Utc); });
        Engine::Loop::Shutdown();
    }
    void TearDown() override {
        vx::DateTime::SetUtcNowProvider({});
        Engine::Loop::Shutdown();
    }
};

TEST_F(RankedStatusTest, JsonFormKeepsTheStandingAndLeavesComputedValuesOut) {
    RankedStatus status = Standing(Rank::Bronze, 2, 37.25f, 0x13, true);
    const std::string text = ToJson(status);
    // The byte 0x13 is written as the decimal number 19, and the enums as numbers too. The whole
    // text is compared, so an added computed value would fail the test.
    EXPECT_EQ(text, R"({"Year":20,"Season":1,"Rank":3,"Division":2,"DivisionPoints":37.25,)"
                    R"("EdgeFightElapsedTime":"2020-07-01T10:00:00Z","EdgeFightStatus":19})");
    const auto back = ParseJson<RankedStatus>(R"({"year":20,"season":1,"rank":3,"division":2,"divisionPoints":37.25,)"
                                              R"("edgeFightElapsedTime":"2020-07-01T10:00:00Z","edgeFightStatus":19})");
    EXPECT_EQ(ToJson(back), text);
    // A standing with nothing set writes no keys at all.
    EXPECT_EQ(ToJson(RankedStatus()), "{}");
}

TEST_F(RankedStatusTest, DifferencesBetweenTwoStandings) {
    const RankedStatus before = Standing(Rank::Wood, 2, 80);
    const RankedStatus after = Standing(Rank::Iron, 4, 10);
    const RankedStatusDifference difference(&before, &after);
    EXPECT_EQ(difference.RankDifference(), 1);
    // Divisions count down from 5 to 1 within a rank. From Wood 2 the way leads over Wood 1 and
    // Iron 5 to Iron 4, which is 3 steps: 2 to leave Wood, then 5 - 4 more.
    EXPECT_EQ(difference.DivisionDifference(), 2 + 5 - 4);
    EXPECT_FLOAT_EQ(difference.AbsolutePointsDifference(), after.AbsoluteRankedPoints() - before.AbsoluteRankedPoints());

    // The difference holds copies: the screen may animate them without touching the originals.
    RankedStatusDifference animated = Extensions::ExtensionMethods::GetDifference(after, before);
    animated.SetInitialDivisionPoints(90);
    EXPECT_FLOAT_EQ(before.DivisionPoints(), 80);
    EXPECT_FLOAT_EQ(animated.InitialDivisionPoints(), 90);

    // With both missing, the first argument is the one reported.
    try {
        RankedStatusDifference(nullptr, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "initial");
    }
    try {
        RankedStatusDifference(&before, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "final");
    }
}

TEST_F(RankedStatusTest, OutcomeOfTheLastMatch) {
    struct Row {
        const char* name;
        RankedStatus before;
        RankedStatus after;
        RankedMatchOutcome outcome;
    };
    // Points of 99.99 with a running fight mean a promotion, points of 0 a retrogression. The
    // division tells the kind: at 1 a promotion leads to the next league, and at 5 a retrogression
    // leads to the league below. In the intermediate rows only the byte differs: from 0x01 to 0x13
    // a won match was added, from 0x01 to 0x03 a lost one.
    const Row rows[] = {
        {"more points", Standing(Rank::Iron, 3, 40), Standing(Rank::Iron, 3, 60), RankedMatchOutcome::SimplyIncreasedDivisionPoints},
        {"fewer points", Standing(Rank::Iron, 3, 60), Standing(Rank::Iron, 3, 40), RankedMatchOutcome::SimplyDecreasedDivisionPoints},
        {"into a division promotion", Standing(Rank::Iron, 3, 90), Standing(Rank::Iron, 3, 99.99f, 0, true),
         RankedMatchOutcome::EnteredDivisionPromotion},
        {"into a league retrogression", Standing(Rank::Iron, 5, 10), Standing(Rank::Iron, 5, 0, 0, true),
         RankedMatchOutcome::EnteredLeagueRetrogression},
        {"won a league promotion", Standing(Rank::Wood, 1, 99.99f, 0x33, true), Standing(Rank::Iron, 5, 0),
         RankedMatchOutcome::ConqueredNextLeague},
        {"won an intermediate division promotion", Standing(Rank::Iron, 3, 99.99f, 0x01, true),
         Standing(Rank::Iron, 3, 99.99f, 0x13, true), RankedMatchOutcome::WonIntermediateDivisionPromotion},
        {"lost an intermediate division promotion", Standing(Rank::Iron, 3, 99.99f, 0x01, true),
         Standing(Rank::Iron, 3, 99.99f, 0x03, true), RankedMatchOutcome::LostIntermediateDivisionPromotion},
        {"failed a division promotion", Standing(Rank::Iron, 3, 99.99f, 0x03, true), Standing(Rank::Iron, 3, 80),
         RankedMatchOutcome::FailedDivisionPromotion},
        {"receded a division", Standing(Rank::Iron, 3, 0, 0x01, true), Standing(Rank::Iron, 4, 80),
         RankedMatchOutcome::RecededToPreviousDivision},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RankedStatusDifference(&row.before, &row.after).GetLastMatchOutcome(), row.outcome);
    }
}

TEST_F(RankedStatusTest, EdgeFightsFromTheirPackedByte) {
    struct Row {
        const char* name;
        std::uint8_t divisionPlayed; // division of a standing in a promotion zone (1 league, else division)
        float points;
        std::uint8_t byte;
        bool win;
        EdgeFightOutcome outcome;
        std::uint8_t byteAfter;
    };
    // The low four bits mark matches played and the high four bits matches won, the first match in
    // the lowest bit of each. 0x13 is two played with the first won. From 0x01, one played and
    // lost, a win sets bits 1 and 5 and gives 0x23. In the league row three played with two won
    // becomes four played with two won, which still decides nothing.
    const Row rows[] = {
        {"two played, a win decides", 3, 99.99f, 0x13, true, EdgeFightOutcome::Won, 0},
        {"two played, a loss ends it", 3, 99.99f, 0x13, false, EdgeFightOutcome::Lose, 0},
        {"one lost, a win keeps it going", 3, 99.99f, 0x01, true, EdgeFightOutcome::StillOnEdge, 0x23},
        {"one lost, a loss ends it", 3, 99.99f, 0x01, false, EdgeFightOutcome::Lose, 0},
        {"division retrogression, two losses", 3, 0, 0x01, false, EdgeFightOutcome::Lose, 0},
        {"league promotion goes on", 1, 99.99f, 0x07 | 0x30, false, EdgeFightOutcome::StillOnEdge, 0x0F | 0x30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RankedStatus status = Standing(Rank::Iron, row.divisionPlayed, row.points, row.byte, true);
        // The fight works on the standing through the pointer, so its result is read from status,
        // which has to outlive it.
        EdgeFight<RankedStatus> fight(&status);
        EXPECT_EQ(fight.RegisterMatchOutcome(row.win), row.outcome);
        // A decided fight clears both the byte and the start time. One that goes on keeps the time
        // and stores the new match.
        EXPECT_EQ(status.EdgeFightStatus(), row.byteAfter);
        EXPECT_EQ(status.EdgeFightElapsedTime().has_value(), row.outcome == EdgeFightOutcome::StillOnEdge);
    }

    RankedStatus twoPlayed = Standing(Rank::Iron, 3, 99.99f, 0x13, true);
    const EdgeFight<RankedStatus> read(&twoPlayed);
    EXPECT_EQ(read.PlayedMatchesCount(), 2);
    EXPECT_EQ(read.PlayedMatchesWon(), 1);
    // The first match played comes first.
    EXPECT_EQ(read.PlayedMatches(), (std::vector<bool>{true, false}));
    EXPECT_EQ(read.MaxFightsCount(), 3);
    EXPECT_EQ(read.VictoriesNeeded(), 2);

    // Reading stops at the first match not played: bit 2 without bit 1 is never reached.
    RankedStatus gap = Standing(Rank::Iron, 3, 99.99f, 0x05, true);
    EXPECT_EQ(EdgeFight<RankedStatus>(&gap).PlayedMatchesCount(), 1);

    // 50 points lie in no promotion or retrogression zone. Constructing the fight still works;
    // only asking for its length throws, as no series belongs to such a standing.
    RankedStatus competing = Standing(Rank::Iron, 3, 50);
    const EdgeFight<RankedStatus> outside(&competing);
    EXPECT_THROW(outside.MaxFightsCount(), vx::KeyNotFoundException);
    EXPECT_THROW(EdgeFight<RankedStatus>(nullptr), vx::ArgumentNullException);
}

} // namespace
