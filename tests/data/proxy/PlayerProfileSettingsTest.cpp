// The profile choices taken from the logged-in player, changed, posted and copied back: the colour
// set is the cached one of the player's colours, a pole is chosen or left unchosen.

#include "data/proxy/PlayerProfileSettings.h"

#include "data/Cache.h"
#include "models/json/Json.h"
#include "models/player/PlayerFull.h"
#include "models/ranking/RankedStatus.h"
#include "models/staticdata/Banner.h"
#include "models/staticdata/ColorSet.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/data/SampleStaticData.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Vexlings::Models::PlayerFull;
using Vexlings::Models::Proxy::PlayerProfileSettings;

// Gives each test sample static data and a player whose two colours are copied from colour set 2.
// The settings store no colours of the player but look for the set that matches them, so this link
// must hold for the set to be found.
class PlayerProfileSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        const auto colors = Vexlings::Models::Caching::Cache::Manager().Get<Vexlings::Models::ColorSet>(2);
        player.MainColor = colors->MainColor;
        player.SecondaryColor = colors->SecondaryColor;
        player.BannerId = 3;
        player.PortraitId = 7;
        // A pole other than None, so that removing it later is a visible change.
        player.BannerPole = Vexlings::Models::Rank::Gold;
    }
    // The cache is emptied while the game still exists, the reverse of the order in SetUp.
    void TearDown() override {
        Vexlings::Models::Caching::Cache::Clear();
        game.reset();
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
    PlayerFull player;
};

TEST_F(PlayerProfileSettingsTest, TheSettingsStartFromThePlayerAndPostNoPoleUntilOneIsChosen) {
    PlayerProfileSettings settings(&player);
    ASSERT_TRUE(settings.GetColorSet());
    EXPECT_EQ(settings.ColorSetId, 2);
    EXPECT_EQ(settings.BannerId, 3);
    EXPECT_EQ(settings.PortraitId, 7);
    EXPECT_FALSE(settings.IsNewRankedStatusAssigned());
    // The posted field tells three cases apart: -1 while nothing was chosen, null or absent for
    // the basic pole, and the id of a ranked status otherwise.
    EXPECT_EQ(nlohmann::json::parse(Vexlings::Models::Extensions::ToJson(settings))["NewDisplayedRankedStatusId"], -1);

    // The basic pole: nothing posted for it, and the player's pole goes.
    settings.SetRankedStatus(nullptr);
    // Choosing null is still a choice, so the flag is set although there is no status.
    EXPECT_TRUE(settings.IsNewRankedStatusAssigned());
    const auto posted = nlohmann::json::parse(Vexlings::Models::Extensions::ToJson(settings));
    EXPECT_TRUE(!posted.contains("NewDisplayedRankedStatusId") || posted["NewDisplayedRankedStatusId"].is_null());
    settings.SetBanner(Vexlings::Models::Caching::Cache::Manager().Get<Vexlings::Models::Banner>(5));
    settings.SetBanner(nullptr);
    EXPECT_EQ(settings.BannerId, 5) << "setting none is ignored";
    // The player changes only when the settings are copied back. The pole goes from Gold to None
    // here because the basic one was chosen.
    settings.UpdatePlayer(&player);
    EXPECT_EQ(player.BannerId, 5);
    EXPECT_EQ(player.BannerPole, Vexlings::Models::Rank::None);

    // A ranked status's pole brings its season, year and rank.
    auto status = std::make_shared<Vexlings::Models::RankedStatus>();
    status->SetId(41);
    status->SetYear(24);
    status->SetSeason(Vexlings::Models::Season::Fall);
    status->SetRank(Vexlings::Models::Rank::Silver);
    settings.SetRankedStatus(status);
    EXPECT_EQ(settings.NewDisplayedRankedStatusId, 41);
    settings.UpdatePlayer(&player);
    EXPECT_EQ(player.BannerPole, Vexlings::Models::Rank::Silver);
    EXPECT_EQ(player.AchievementYear, 24);
    EXPECT_EQ(player.AchievementSeason, Vexlings::Models::Season::Fall);

    // A null player is refused both when the settings are built and when they are copied back.
    EXPECT_THROW(PlayerProfileSettings(nullptr), vx::ArgumentException);
    EXPECT_THROW(settings.UpdatePlayer(nullptr), vx::ArgumentException);
}

TEST_F(PlayerProfileSettingsTest, ColoursThatNameNoCachedColourSetLeaveThePlayersColoursAlone) {
    // Only the main colour is changed. The secondary one still belongs to set 2, so this shows
    // that one matching colour is not enough.
    player.MainColor = 12345;
    PlayerProfileSettings settings(&player);
    EXPECT_FALSE(settings.GetColorSet());
    // With no matching set the id is 0, and UpdatePlayer then has no colours to write, so 12345
    // survives.
    EXPECT_EQ(settings.ColorSetId, 0);
    settings.UpdatePlayer(&player);
    EXPECT_EQ(player.MainColor, 12345);
}

} // namespace
