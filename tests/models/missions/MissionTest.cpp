/*
 * Tests missions: their JSON form, the values worked out from their times, amounts and difficulty,
 * and the conditions that make up a mission's type. The type is a set of flags, while the
 * parameter of a flag sits in a separate list of assignments, so a lookup needs both. The
 * fixture's clock stands at noon on 5 March 2024 until a test moves it, because the elapsed and
 * exchange checks ask for the current time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "models/json/Json.h"
#include "models/missions/Mission.h"
#include "models/missions/MissionProgress.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;
using C = MissionCondition;

vx::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return vx::DateTime(year, month, day, hour, minute, 0, vx::DateTimeKind::Utc);
}

class MissionTest : public testing::Test {
protected:
    void SetUp() override {
        // Reads the field at each call, so assigning _now moves the clock. TearDown takes the
        // provider away before the fixture it points to is destroyed.
        vx::DateTime::SetUtcNowProvider([this] { return _now; });
    }
    void TearDown() override { vx::DateTime::SetUtcNowProvider({}); }
    vx::DateTime _now = Utc(2024, 3, 5, 12);
};

TEST_F(MissionTest, ReadsTheServersMissionAndWritesItBack) {
    // The type 16386 is 16384 + 2, the two condition numbers in the list, HitTarget and Element.
    const auto mission = ParseJson<Mission>(R"({
        "id": 41, "name": "Demolition", "type": 16386,
        "conditions": [{"condition": 16384, "_parameter": 2}, {"condition": 2, "_parameter": 105}],
        "description": "Hit 3 stone blocks", "startTime": "2024-03-05T00:00:00Z", "endTime": "2024-03-06T00:00:00Z",
        "newlyAssigned": true, "currentAmount": 1.0, "unlockAmount": 3.0, "difficulty": 20, "repickCount": 1
    })");
    EXPECT_EQ(mission.Type, C::Element | C::HitTarget);
    ASSERT_EQ(mission.Conditions.size(), 2u);
    EXPECT_EQ(mission.Conditions[1].Condition(), C::Element);
    EXPECT_EQ(mission.Conditions[1].Parameter(), 105);
    // The times are 24 hours apart, which is daily; 2 of 3 units are missing, and difficulty 20
    // falls in the Iron range from 15 to 49.
    EXPECT_TRUE(mission.IsDaily());
    EXPECT_FALSE(mission.IsCompleted());
    EXPECT_FLOAT_EQ(mission.MissingAmount(), 2.0f);
    EXPECT_EQ(mission.CrateRewarded(), CrateType::Iron);

    const std::string text = ToJson(mission);
    EXPECT_EQ(text.find("IsDaily"), std::string::npos);
    EXPECT_EQ(text.find("CrateRewarded"), std::string::npos);
    EXPECT_NE(text.find(R"("Conditions":[{"_parameter":2,"Condition":16384},{"_parameter":105,"Condition":2}])"),
              std::string::npos)
        << text;
    EXPECT_EQ(ToJson(ParseJson<Mission>(text)), text);
}

TEST_F(MissionTest, DailyOrWeeklyAndElapsed) {
    Mission mission;
    mission.StartTime = Utc(2024, 3, 5);
    mission.EndTime = Utc(2024, 3, 6);
    EXPECT_TRUE(mission.IsDaily());
    // Fifteen minutes over 24 hours is already too long for a daily mission.
    mission.EndTime = Utc(2024, 3, 6, 0, 15);
    EXPECT_FALSE(mission.IsDaily());
    EXPECT_FALSE(mission.IsElapsed());
    // The end itself counts as elapsed.
    _now = mission.EndTime;
    EXPECT_TRUE(mission.IsElapsed());
}

TEST_F(MissionTest, AmountsAreKeptToTwoDecimals) {
    Mission mission;
    mission.UnlockAmount = 12.35f;
    // Rounding decides the outcome: 12.346 is below the 12.35 needed, but it is kept as 12.35 and
    // so completes the mission.
    mission.SetCurrentAmount(12.346f);
    EXPECT_FLOAT_EQ(mission.CurrentAmount(), 12.35f);
    EXPECT_TRUE(mission.IsCompleted());
    // 0.125 is exact in binary and lies halfway between 0.12 and 0.13; the tie goes to the even
    // digit, giving 0.12.
    mission.SetCurrentAmount(0.125f);
    EXPECT_FLOAT_EQ(mission.CurrentAmount(), 0.12f);
    // The JSON reader goes through the same rounding.
    EXPECT_FLOAT_EQ(ParseJson<Mission>(R"({"CurrentAmount": 2.125})").CurrentAmount(), 2.12f);
}

TEST_F(MissionTest, CrateByDifficulty) {
    // Most rows sit on the edges of the ranges: 14 is still Wood and 15 is Iron, 49 and 50 part
    // Iron from Bronze, 124 and 125 Bronze from Silver.
    const std::pair<int, CrateType> rows[] = {{5, CrateType::Wood},     {14, CrateType::Wood},    {15, CrateType::Iron},
                                              {49, CrateType::Iron},    {50, CrateType::Bronze},  {124, CrateType::Bronze},
                                              {125, CrateType::Silver}, {250, CrateType::Gold},   {9999, CrateType::Gold}};
    for (const auto& [difficulty, crate] : rows) {
        Mission mission;
        mission.Difficulty = difficulty;
        EXPECT_EQ(mission.CrateRewarded(), crate) << difficulty;
    }
    Mission easy;
    // One below the lowest difficulty that earns a crate, so the getter throws.
    easy.Difficulty = 4;
    EXPECT_THROW(easy.CrateRewarded(), vx::InvalidOperationException);
}

TEST_F(MissionTest, ConditionsOnlyCountWhenTheTypeHoldsThem) {
    Mission mission;
    mission.Type = C::Weapon | C::Win;
    MissionConditionAssignment race(C::Race);
    race.SetParameter(3);
    MissionConditionAssignment weapon(C::Weapon);
    weapon.SetParameter(7);
    mission.Conditions = {race, weapon};
    MissionConditionAssignment found;
    // Race has an assignment but its flag is missing from the type, so it is not found.
    EXPECT_FALSE(mission.TryGetCondition(C::Race, found));
    ASSERT_TRUE(mission.TryGetCondition(C::Weapon, found));
    EXPECT_EQ(found.Parameter(), 7);
    EXPECT_FALSE(mission.TryGetCondition(C::Win, found)); // in the type, but no assignment
}

TEST_F(MissionTest, ParametersOnlyForConditionsThatTakeThem) {
    for (C condition : {C::Weapon, C::Element, C::Race, C::HitTarget, C::BlockCategory, C::FortressHealth})
        EXPECT_TRUE(MissionConditionAssignment(condition).IsParameterNeeded()) << ToString(condition);
    MissionConditionAssignment win(C::Win);
    EXPECT_FALSE(win.IsParameterNeeded());
    try {
        (void)win.Parameter();
        ADD_FAILURE() << "no exception";
    } catch (const vx::NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Win mission condition does not support any additional parameter");
    }
    EXPECT_THROW(win.SetParameter(1), vx::NotSupportedException);
}

TEST_F(MissionTest, ConditionsAreReorderedAfterTheirDependencies) {
    // Conditions that depend on others move behind them: Element goes after HitTarget, and in the
    // second row Race goes after both. Input that is already in order, has one entry or is empty
    // comes back as it was.
    const struct {
        std::vector<C> input;
        std::vector<C> output;
    } rows[] = {
        {{C::Element, C::Weapon, C::HitTarget}, {C::Weapon, C::HitTarget, C::Element}},
        {{C::Race, C::Element, C::HitTarget}, {C::HitTarget, C::Element, C::Race}},
        {{C::HitTarget, C::Element}, {C::HitTarget, C::Element}},
        {{C::Element}, {C::Element}},
        {{}, {}},
    };
    for (const auto& row : rows) {
        // The reordering works in place, so the row's input is copied first.
        std::vector<C> conditions = row.input;
        MissionConditionAssignment::ReorderToEnsureDependencies(conditions);
        EXPECT_EQ(conditions, row.output);
    }
}

TEST_F(MissionTest, ExchangesCostMoreEachTimeAndCloseBeforeTheEnd) {
    // A Currency here carries one of two amounts and leaves the other unset: the first daily entry
    // costs 10 of the one kind, the fourth costs 4 of the other.
    EXPECT_TRUE(Mission::REPICK_COSTS_DAILY[0].SameValue(Currency(10, std::nullopt)));
    EXPECT_TRUE(Mission::REPICK_COSTS_DAILY[3].SameValue(Currency(std::nullopt, 4)));
    EXPECT_TRUE(Mission::REPICK_COSTS_WEEKLY[1].SameValue(Currency(80, std::nullopt)));
    EXPECT_TRUE(Mission::REPICK_COSTS_WEEKLY[2].SameValue(Currency(std::nullopt, 2)));

    Mission weekly;
    weekly.StartTime = _now.AddDays(-3);
    // Exchanges close 300 minutes before the end of a weekly mission and 30 minutes before that of
    // a daily one. The limit itself still passes, so 300 and 30 are accepted while 299 and 29 are
    // refused.
    weekly.EndTime = _now.AddMinutes(299);
    EXPECT_FALSE(weekly.CanBeExchangedNow());
    weekly.EndTime = _now.AddMinutes(300);
    EXPECT_TRUE(weekly.CanBeExchangedNow());
    Mission daily;
    daily.StartTime = _now.AddHours(-12);
    daily.EndTime = _now.AddMinutes(30);
    EXPECT_TRUE(daily.IsDaily());
    EXPECT_TRUE(daily.CanBeExchangedNow());
    daily.EndTime = _now.AddMinutes(29);
    EXPECT_FALSE(daily.CanBeExchangedNow());
}

TEST_F(MissionTest, TimezoneShiftMovesBothTimes) {
    Mission mission;
    mission.StartTime = Utc(2024, 3, 5);
    mission.EndTime = Utc(2024, 3, 12);
    mission.AdjustTimezone(2.5);
    EXPECT_EQ(mission.StartTime, Utc(2024, 3, 5, 2, 30));
    EXPECT_EQ(mission.EndTime, Utc(2024, 3, 12, 2, 30));
}

TEST_F(MissionTest, ProgressRecord) {
    EXPECT_EQ(ToJson(MissionProgress(4, 2.5f)), R"({"MissionId":4,"Progress":2.5})");
    // Member names are matched in another case when read, but written as declared.
    const auto back = ParseJson<std::vector<MissionProgress>>(R"([{"missionId":4,"progress":2.5}])");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].MissionId, 4);
    EXPECT_FLOAT_EQ(back[0].Progress, 2.5f);
}

} // namespace
