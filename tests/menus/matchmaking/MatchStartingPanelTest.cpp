/*
 * Drives the panel that announces an opponent through its whole life: the refused shows, the
 * growing in, the delayed shrinking and the end. Players reach it either directly through
 * ShowPlayer, given the scene they were meant for, or through Show, which first fetches them by
 * id. Hide returns how long the caller should wait before changing scenes, so the tests check that
 * number and then run the clock past it. The panel is reached through a static singleton and the
 * players through a static cache, which is why the fixture rebuilds and clears its data around
 * each test.
 */
#include "menus/matchmaking/MatchStartingPanel.h"

#include "assets/ResourceManager.h"
#include "data/Cache.h"
#include "menus/framework/widgets/BackgroundFlares.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "models/player/Player.h"
#include "models/json/Json.h"
#include "data/GameData.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/ui/Image.h"

#include "engine/core/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Menu::MatchStartingPanel;

class MatchStartingPanelTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // The base set-up comes first because the tests run their frames on the game it provides. Both
    // templates have to be registered before a test first asks for the panel, which carries a
    // player banner.
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        ResourceManager::EnsureFullInitialization();
        Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PlayerBannerTemplate::EnsureRegistered();
        MatchStartingPanel::EnsureTemplateRegistered();
    }
    // The cache is static, so records left in it would still be there for the next test.
    void TearDown() override {
        ToolkitTestScene::TearDown();
        Vexlings::Models::Caching::Cache::Clear();
    }
    // Each call builds a new but equal player, so a test may call it again to get expected values
    // instead of keeping the first one.
    static std::shared_ptr<Vexlings::Models::Player> Opponent() {
        auto player = std::make_shared<Vexlings::Models::Player>();
        player->SetId(77);
        player->SetName("Clover");
        player->BannerId = 2;
        player->PortraitId = 2;
        player->MainColor = Vexlings::Game::Utils::ExtensionMethods::ToInt(Engine::Color(0.1f, 0.7f, 0.3f, 1.0f));
        player->SecondaryColor = Vexlings::Game::Utils::ExtensionMethods::ToInt(Engine::Color(0.9f, 0.2f, 0.5f, 1.0f));
        return player;
    }
};

TEST_F(MatchStartingPanelTest, HideAnswersWhenTheSceneMayChangeAndDestroysThePanelAfterShrinking) {
    EXPECT_FLOAT_EQ(MatchStartingPanel::Hide(0.5f, true), 0.5f) << "nothing shown: the wait unchanged";
    int shown = 0;
    MatchStartingPanel::Shown() += [&shown] { ++shown; };
    Ostrel::PopupManager::Singleton()->ShowLoadingScreen("Searching");
    game->RunFrames(2);
    ASSERT_TRUE(Ostrel::PopupManager::Singleton()->IsLoadingScreenVisible());
    auto* panel = MatchStartingPanel::Singleton();
    // Passing the active scene is what lets the panel appear; the next test passes a different one
    // and is refused.
    panel->ShowPlayer(Opponent(), 0, Engine::SceneManager::GetActiveScene());
    EXPECT_EQ(shown, 1);
    game->RunFrames(2);
    EXPECT_FALSE(Ostrel::PopupManager::Singleton()->IsLoadingScreenVisible()) << "the announcement takes the screen";
    EXPECT_TRUE(MatchStartingPanel::IsVisible());
    EXPECT_EQ(panel->_banner->RelatedEntity()->Name(), "Clover");
    ASSERT_TRUE(panel->_flares.alive());
    // The expected colour goes through the same packed integer as the player's, since packing may
    // round a channel such as 0.1 and a comparison with the literal could then fail.
    const Engine::Color main = Vexlings::Game::Utils::ExtensionMethods::ToColor(Opponent()->MainColor);
    EXPECT_FLOAT_EQ(panel->_flares->_mainFlare->color().r, main.r) << "the flares glow in the opponent's colours";
    EXPECT_FLOAT_EQ(panel->_flares->_mainFlare->color().b, main.b);
    RunSeconds(0.6);
    // This reference is taken while the panel still exists, because after the hide the test may
    // only ask whether the object is alive, not go through the panel pointer.
    auto container = panel->_mainContainer;
    EXPECT_FLOAT_EQ(container->transform().localScale().x, 1.0f) << "grown in once the portrait loaded";

    // The 0.5 s asked for grows to 0.75 s to leave room for the shrinking. At 0.45 s the scale is
    // still 1, and at 0.45 + 0.35 = 0.8 s, just past the returned wait, the container must be
    // gone.
    EXPECT_FLOAT_EQ(MatchStartingPanel::Hide(0.5f, true), 0.75f);
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(container->transform().localScale().x, 1.0f) << "the shrinking waits";
    RunSeconds(0.35);
    EXPECT_FALSE(container.alive()) << "shrunk by 0.7 s and destroyed";
    EXPECT_FALSE(MatchStartingPanel::IsVisible());
}

TEST_F(MatchStartingPanelTest, AnOpponentArrivingInAnotherSceneOrNoneIsNotShown) {
    auto* panel = MatchStartingPanel::Singleton();
    panel->ShowPlayer(nullptr, 0, Engine::SceneManager::GetActiveScene());
    EXPECT_TRUE(game->Log().Contains("Cannot show MatchStartingPanel since provided Player is null"));
    EXPECT_FALSE(MatchStartingPanel::IsVisible());
    // A default-constructed scene stands for none, so it cannot match the active one and the valid
    // player is still refused.
    panel->ShowPlayer(Opponent(), 0, Engine::Scene());
    EXPECT_TRUE(game->Log().Contains("Cannot show MatchStartingPanel in a scene ("));
    EXPECT_FALSE(MatchStartingPanel::IsVisible());
}

// Through the data layer, as the match set-up shows it: the opponent is fetched first, so a hide
// that comes before the answer finds nothing shown; the panel that shows up afterwards goes with
// its scene.
TEST_F(MatchStartingPanelTest, AHideBeforeTheOpponentArrivesLeavesThePanelToGoWithItsScene) {
    auto cached = Vexlings::Models::Extensions::ParseJson<std::shared_ptr<Vexlings::Models::Player>>(
        R"({"Id":78,"Name":"Sorrel","BannerId":2,"PortraitId":2})");
    // Shared pointers compare by identity, so this proves that parsing alone put the record in the
    // cache and that Show will find this very player.
    ASSERT_EQ(Vexlings::Game::Data::GameData::GetOpponent(78), cached);
    MatchStartingPanel::Show(78, 0);
    EXPECT_FALSE(MatchStartingPanel::IsVisible()) << "the fetch answers later";
    EXPECT_FLOAT_EQ(MatchStartingPanel::Hide(0.5f, true), 0.5f) << "nothing shown yet: the wait unchanged";
    game->RunFrames(3);
    ASSERT_TRUE(MatchStartingPanel::IsVisible()) << "the answer shows the opponent after all";
    // An object reference rather than the raw pointer, so that it can still be asked whether the
    // panel is alive after the scene change destroys it.
    auto panel = vx::ObjectRef<MatchStartingPanel>(MatchStartingPanel::Singleton());
    EXPECT_EQ(panel->_banner->RelatedEntity()->Name(), "Sorrel");
    // One second is longer than the 0.75 s a hide of a visible panel takes, so a hide that had
    // been remembered would have destroyed the panel by now.
    RunSeconds(1.0);
    EXPECT_TRUE(panel.alive()) << "the early hide destroyed nothing";

    Engine::SceneManager::RegisterScene("Elsewhere", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Elsewhere");
    game->RunFrames(2);
    EXPECT_FALSE(panel.alive()) << "it is not kept across scene changes";
    EXPECT_FALSE(MatchStartingPanel::IsVisible());
}

} // namespace
