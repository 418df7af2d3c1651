/*
 * Checks the settings that arrive as JSON: how members are matched and filled, how a duration is
 * written as text, how the fortress settings turn a measurement into a value modifier, and the
 * built-in table of opponents. Most tests parse a small document and look at the resulting object,
 * so they cover the reader and the settings type together. The opponent table is separate: it
 * comes from a static accessor and needs no document.
 */
#include "utils/settings/GlobalSettings.h"

#include "models/json/Json.h"
#include "models/player/Player.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Vexlings::FortressSettings;
using Vexlings::GlobalSettings;
using Vexlings::Models::AiChatPersonalities;
using Vexlings::Models::Rank;
using Vexlings::Models::Season;
using Vexlings::Models::Extensions::JsonReadException;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

// Member names match whatever their capitals, but a leading underscore is part of the name.
// Members that the type does not read, such as "SomethingNew", are passed over without an error.
TEST(GlobalSettingsTest, ReadsServerJsonWithoutRegardToCaseAndLeavesAbsentMembersZero) {
    const auto settings = ParseJson<GlobalSettings>(R"({
        "staticDataVersionAvailable": 8123456789,
        "FORTRESS": {
            "expensivethreshold": 1.5, "CheapThreshold": 6.25, "CHEAPMULTIPLIER": 0.5,
            "_MAXTOOMANYBLOCKSRATIO": 150.9, "_repeatedblocksmaxcount": 7,
            "repeatedBlocksJointAttenuation": 0.3
        },
        "gameplay": { "projectileboost_mingap": 2.5, "PROJECTILEBOOST_INCREMENTSTEPS": 4 },
        "timeBetweenManualAds": "04:00:00",
        "FakeOpponents": [{ "Id": 1 }],
        "SomethingNew": true
    })");

    // Larger than a 32-bit integer can hold.
    EXPECT_EQ(settings.StaticDataVersionAvailable, 8123456789);
    EXPECT_EQ(settings.Fortress.ExpensiveThreshold, 1.5f);
    EXPECT_EQ(settings.Fortress.CheapThreshold, 6.25f);
    EXPECT_EQ(settings.Fortress.CheapMultiplier, 0.5f);
    EXPECT_EQ(settings.Fortress.RepeatedBlocksJointAttenuation, 0.3f);
    // The limit is the ratio's upper end with the fraction cut off, not rounded: 150.9 gives 150.
    EXPECT_EQ(settings.Fortress.MaxAllowedBlocks(), 150);
    EXPECT_EQ(settings.Gameplay.ProjectileBoost_MinGap, 2.5f);
    EXPECT_EQ(settings.Gameplay.ProjectileBoost_IncrementSteps, 4);
    EXPECT_EQ(settings.TimeBetweenManualAds, vx::TimeSpan(4, 0, 0));

    // Absent members keep the constructor's zeros.
    EXPECT_EQ(settings.Fortress.ExpensiveMultiplier, 0.0f);
    EXPECT_EQ(settings.Fortress.DefaultFortressHeight, 0.0f);
    EXPECT_EQ(settings.Gameplay.ProjectileBoost_MaxGap, 0.0f);
    EXPECT_EQ(settings.Gameplay.ProjectileBoost_MaxMultiplier, 0.0f);

    // An empty object is valid input and leaves everything at zero.
    const auto empty = ParseJson<GlobalSettings>("{}");
    EXPECT_EQ(empty.StaticDataVersionAvailable, 0);
    EXPECT_EQ(empty.TimeBetweenManualAds, vx::TimeSpan::Zero);
    EXPECT_EQ(empty.Fortress.MaxAllowedBlocks(), 0);
    // Equal ends of every range: the lower output, here 0.
    EXPECT_EQ(empty.Fortress.GetTooManyBlocksValueModifier(40), 0.0f);
}

TEST(GlobalSettingsTest, DurationIsTheTextDaysHoursMinutesSeconds) {
    struct Case {
        const char* text;
        vx::TimeSpan expected;
    };
    // A day count comes first and ends in a dot, and a fraction follows the seconds: "2.01:00:00"
    // is two days and one hour, and "00:30:15.5" ends in 15 seconds and 500 milliseconds.
    const Case cases[] = {
        {"04:00:00", vx::TimeSpan(4, 0, 0)},
        {"00:30:15.5", vx::TimeSpan(0, 0, 30, 15, 500)},
        {"2.01:00:00", vx::TimeSpan(2, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto settings = ParseJson<GlobalSettings>(std::string(R"({"TimeBetweenManualAds":")") + c.text + "\"}");
        EXPECT_EQ(settings.TimeBetweenManualAds, c.expected);
    }

    GlobalSettings written;
    EXPECT_EQ(ToJson(written).find("TimeBetweenManualAds"), std::string::npos) << "zero is the default, left out";
    written.TimeBetweenManualAds = vx::TimeSpan(4, 0, 0);
    EXPECT_NE(ToJson(written).find(R"("TimeBetweenManualAds":"04:00:00")"), std::string::npos) << ToJson(written);
    written.TimeBetweenManualAds = vx::TimeSpan(1, 2, 3, 4, 5);
    // Days and milliseconds are both set, so the written text needs its optional parts for the
    // value to come back equal.
    EXPECT_EQ(ParseJson<GlobalSettings>(ToJson(written)).TimeBetweenManualAds, written.TimeBetweenManualAds);

    // One text that is no duration and one bare number: seconds as a number are not accepted.
    for (const char* bad : {R"({"TimeBetweenManualAds":"four hours"})", R"({"TimeBetweenManualAds":14400})"}) {
        SCOPED_TRACE(bad);
        try {
            ParseJson<GlobalSettings>(bad);
            // Reached only if the parser took the input; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const JsonReadException& e) {
            // The error must name the member, so that bad input can be found in a large document.
            EXPECT_EQ(e.Path(), "TimeBetweenManualAds");
        }
    }
}

TEST(GlobalSettingsTest, ValueModifiersMapTheirRangesWithoutExtrapolation) {
    const auto fortress = ParseJson<FortressSettings>(R"({
        "_minAnimalDistance": 2, "_maxAnimalDistance": 6,
        "_minAnimalDistanceValueModifier": 10, "_maxAnimalDistanceValueModifier": 30,
        "_minOvercrowdedRatio": 0.5, "_maxOvercrowdedRatio": 1,
        "_minOvercrowdedValueModifier": 0, "_maxOvercrowdedValueModifier": -1,
        "_minTooManyBlocksRatio": 100, "_maxTooManyBlocksRatio": 200,
        "_minTooManyBlocksValueModifier": 1, "_maxTooManyBlocksValueModifier": 0.5,
        "_repeatedBlocksMinCount": 3, "_repeatedBlocksMaxCount": 3,
        "_repeatedBlockMinMalus": 0.25, "_repeatedBlockMaxMalus": 0.75
    })");
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    // Inside a range the output follows a straight line: distance 3 is a quarter of the way from 2
    // to 6, so 10 + 0.25 * 20 = 15. Outputs may also fall, as with 150 blocks, halfway from 1 to
    // 0.5, which gives 0.75. Outside the range the nearer end holds, so distance 60 stays at 30.
    // For repeats both ends are 3, which leaves no width to divide by, and the lower output, 0.25,
    // is the result.
    const Case cases[] = {
        {"distance below", fortress.GetDistanceValueModifier(0), 10},
        {"distance inside", fortress.GetDistanceValueModifier(3), 15},
        {"distance above", fortress.GetDistanceValueModifier(60), 30},
        {"overcrowded below", fortress.GetOvercrowdedValueModifier(0.1f), 0},
        {"overcrowded inside", fortress.GetOvercrowdedValueModifier(0.75f), -0.5f},
        {"overcrowded above", fortress.GetOvercrowdedValueModifier(3), -1},
        {"blocks below", fortress.GetTooManyBlocksValueModifier(10), 1},
        {"blocks inside", fortress.GetTooManyBlocksValueModifier(150), 0.75f},
        {"blocks above", fortress.GetTooManyBlocksValueModifier(500), 0.5f},
        {"repeats with equal ends", fortress.GetRepeatedValueModifier(9), 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Allows a few units in the last place, since interpolated floats need not be bit-exact.
        EXPECT_FLOAT_EQ(c.actual, c.expected);
    }
    EXPECT_EQ(fortress.MaxAllowedBlocks(), 200);
}

TEST(GlobalSettingsTest, FakeOpponentsAreTheFifteenFixedProfiles) {
    const GlobalSettings::FakeOpponentTable& opponents = GlobalSettings::FakeOpponents();
    // Fatal on purpose: the rows below index up to 14.
    ASSERT_EQ(opponents.size(), 15u);
    // Two calls must return the same object, so a reference to the table or to a profile in it
    // stays good between calls.
    EXPECT_EQ(&opponents, &GlobalSettings::FakeOpponents());

    struct Expected {
        std::size_t index;
        int mainColor, bannerId, experience, portraitId;
        AiChatPersonalities chat;
    };
    // Samples rather than the whole table, at indexes from first to last; a profile moved to
    // another place would show up here.
    const Expected expected[] = {
        {0, 1, 1, -2, 100, AiChatPersonalities::Sociable},
        {3, 9, 2, 0, 302, AiChatPersonalities::Sociable},
        {5, 2, 1, -8, 902, AiChatPersonalities::Shy},
        {11, 3, 2, -1, 800, AiChatPersonalities::Aggressive},
        {12, 11, 2, 1, 231, AiChatPersonalities::Shy},
        {14, 10, 2, 3, 711, AiChatPersonalities::Sociable},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.index);
        const Vexlings::Models::Player& player = *opponents[e.index];
        EXPECT_EQ(player.MainColor, e.mainColor);
        EXPECT_EQ(player.BannerId, e.bannerId);
        EXPECT_EQ(player.ExperiencePoints, e.experience);
        EXPECT_EQ(player.PortraitId, e.portraitId);
        EXPECT_EQ(player.ChatPersonality, e.chat);
    }

    std::set<std::string> names;
    for (const auto& player : opponents) {
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->BannerPole, Rank::None);
        EXPECT_EQ(player->AchievementSeason, Season::Spring);
        EXPECT_EQ(player->SecondaryColor, 0);
        // The name is optional, and the lines after this one dereference it, so the test has to
        // stop if it is missing.
        ASSERT_TRUE(player->Name().has_value());
        EXPECT_FALSE(player->Name()->empty());
        // Counts bytes, so an accented letter in UTF-8 takes more than one of the 16.
        EXPECT_LE(player->Name()->size(), 16u);
        names.insert(*player->Name());
    }
    // Duplicates would collapse in the set, so a full count means that every name is different.
    EXPECT_EQ(names.size(), 15u);
}

} // namespace
