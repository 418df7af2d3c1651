/*
 * Writes match logs and their updates to JSON and reads them back, checking that values without a
 * JSON form and unset optional members are left out of the text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "models/json/Json.h"
#include "models/match/MatchLogs.h"
#include "models/match/MatchLogsUpdate.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

TEST(MatchLogsTest, AnUpdateWithoutProcessorHashIsValidJsonWithoutTheMember) {
    MatchLogsUpdate update;
    update.MatchId = 77;
    update.Side = ScreenSide::RightSide;
    // The literal is split because a hex escape takes every hex digit that follows: \xA7a would be
    // read as one escape.
    update.Logs = "\xC2\xA7" "a" "\xC2\xA7" "b";
    // JSON has no NaN, so this value stands for a missing hash and drops the member.
    update.CpuHash = std::numeric_limits<float>::quiet_NaN();
    update.Version = 10061000000000000;
    const std::string text = ToJson(update);
    const auto parsed = nlohmann::json::parse(text);
    EXPECT_FALSE(parsed.contains("CpuHash")) << text;
    EXPECT_EQ(parsed.at("MatchId"), 77);
    EXPECT_EQ(parsed.at("Side"), 1);
    EXPECT_EQ(ParseJson<MatchLogsUpdate>(text).Logs, update.Logs);

    // 0.125 is a power of two, exact in both float and double, so plain equality holds after the
    // round trip.
    update.CpuHash = 0.125f;
    const auto withHash = nlohmann::json::parse(ToJson(update));
    EXPECT_EQ(withHash.at("CpuHash").get<double>(), 0.125);
    EXPECT_EQ(ParseJson<MatchLogsUpdate>(ToJson(update)).CpuHash, 0.125f);
}

TEST(MatchLogsTest, AStoredLogWithoutRightPlayer) {
    MatchLogs logs;
    logs.Id = 5;
    logs.LeftPlayerId = 8;
    logs.LeftSideLogs = "\xC2\xA7" "x";
    // Infinity has no JSON number either and is left out like NaN.
    logs.LeftCpuHash = std::numeric_limits<float>::infinity();
    logs.RightCpuHash = 3.5f;
    logs.LeftComposition = MatchLogs::MatchCompositionSettings{"Goats", "Keep 1", "Cannon", "Bow", "Sling"};
    const std::string text = ToJson(logs);
    const auto parsed = nlohmann::json::parse(text);
    EXPECT_FALSE(parsed.contains("RightPlayerId"));
    EXPECT_FALSE(parsed.contains("LeftCpuHash"));
    EXPECT_EQ(parsed.at("RightCpuHash").get<double>(), 3.5);
    EXPECT_EQ(parsed.at("LeftComposition").at("FatWeapon"), "Cannon");
    const auto back = ParseJson<MatchLogs>(text);
    EXPECT_FALSE(back.RightPlayerId);
    EXPECT_EQ(back.LeftComposition->Race, "Goats");
    EXPECT_EQ(ToJson(back).find("RightComposition"), std::string::npos);
}

} // namespace
