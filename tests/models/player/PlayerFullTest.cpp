#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "models/json/Json.h"
#include "models/player/PlayerFull.h"
#include "utils/settings/GlobalSettings.h"

namespace {

using Vexlings::Models::PlayerFull;
using Vexlings::Models::Extensions::JsonReadException;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

TEST(PlayerFullTest, TheProfileCarriesTheServersGlobalSettings) {
    const auto player = ParseJson<std::shared_ptr<PlayerFull>>(R"({
        "id": 8, "name": "Me", "experiencePoints": 1200,
        "globalSettings": {
            "staticDataVersionAvailable": 77,
            "fortress": { "defaultFortressHeight": 3.5 },
            "timeBetweenManualAds": "00:15:00"
        }
    })");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Id(), 8);
    EXPECT_EQ(player->ExperiencePoints, 1200);
    ASSERT_NE(player->GlobalSettings, nullptr);
    EXPECT_EQ(player->GlobalSettings->StaticDataVersionAvailable, 77);
    EXPECT_EQ(player->GlobalSettings->Fortress.DefaultFortressHeight, 3.5f);
    EXPECT_EQ(player->GlobalSettings->TimeBetweenManualAds, vx::TimeSpan(0, 15, 0));

    const std::string text = ToJson(*player);
    EXPECT_NE(text.find(R"("GlobalSettings":{"StaticDataVersionAvailable":77,)"), std::string::npos) << text;
    EXPECT_EQ(ParseJson<PlayerFull>(text).GlobalSettings->TimeBetweenManualAds, vx::TimeSpan(0, 15, 0));

    // A profile without them leaves none, and writes none.
    const auto bare = ParseJson<PlayerFull>(R"({"Id":9})");
    EXPECT_EQ(bare.GlobalSettings, nullptr);
    EXPECT_EQ(ToJson(bare).find("GlobalSettings"), std::string::npos);

    try {
        ParseJson<PlayerFull>(R"({"GlobalSettings":{"TimeBetweenManualAds":"soon"}})");
        ADD_FAILURE() << "no exception";
    } catch (const JsonReadException& e) {
        EXPECT_EQ(e.Path(), "GlobalSettings.TimeBetweenManualAds");
    }
}

} // namespace
