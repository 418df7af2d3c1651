// The opponent's banner of the selection scenes, as the scenes lay it out: it shows the opponent
// of the current match, tells the player to hurry up once the opponent has confirmed his choices,
// and hides itself, with the error logged, when it is given nobody.

#include "menus/players/MenuOpponentControl.h"

#include "assets/ResourceManager.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "menus/selection/SelectionSceneParts.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::MenuOpponentControl;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::OpponentOperator;

// SetUp makes a hotseat match the current set-up before it builds the banner, and leaves binding
// the opponent to each test, so that a test can change the set-up first.
class MenuOpponentControlTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // The banners' art and the players' static data, as the game holds them.
        Vexlings::Testing::FillCacheWithSampleStaticData();
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        auto record = Vexlings::Testing::HeadlessBattle::HotseatRecord();
        record->RightPlayer->BannerId = 2;
        auto setup = std::make_shared<MatchSetup>(record);
        MatchSetup::SetCurrent(setup);
        canvas = Vexlings::Game::Menu::SelectionSceneParts::MakeCanvas();
        banner = Vexlings::Game::Menu::SelectionSceneParts::OpponentBanner(canvas.get());
        // Lets the new canvas and banner go through their first frames before a test uses them.
        game->RunFrames(2);
    }
    void TearDown() override {
        // The set-up and the cache are static and would leak into the next test; both are cleared
        // before the scene itself is taken down.
        MatchSetup::ClearMatchSetup(true);
        Vexlings::Models::Caching::Cache::Clear();
        ToolkitTestScene::TearDown();
    }
    vx::ObjectRef<Engine::SceneObject> canvas;
    vx::ObjectRef<MenuOpponentControl> banner;
};

TEST_F(MenuOpponentControlTest, AnOpponentWhoHasConfirmedIsShownWithTheHurryUpNotice) {
    const auto setup = MatchSetup::Current();
    // Set before the banner is bound, so the notice has to come from the state found then and not
    // from a later change.
    setup->OpponentMatchConfigurationConfirmed = true;
    banner->Initialize(setup->Right());
    game->RunFrames(2);
    EXPECT_EQ(banner->RelatedEntity(), setup->Right());
    EXPECT_EQ(banner->Type(), OpponentOperator::Local) << "both sides play on this device";
    ASSERT_TRUE(banner->IsNotificationVisible());
    EXPECT_EQ(banner->CurrentNotification()->Message, "Is waiting for you... hurry up!");
    // A duration of zero means that the notice does not run out by itself.
    EXPECT_EQ(banner->CurrentNotification()->Duration, 0.0f) << "until replaced";
    EXPECT_EQ(banner->_notificationText->text(), "Is waiting for you... hurry up!");
    EXPECT_TRUE(banner->_notificationBanner->gameObject()->activeSelf()) << "the strip shows";
    // This notice comes without a vocal, so the text takes the margin meant for that case.
    EXPECT_EQ(banner->_notificationText->margin().x, MenuOpponentControl::LEFT_MARGIN_WITHOUT_VOCAL);
}

TEST_F(MenuOpponentControlTest, AnOpponentStillChoosingShowsNoNoticeAndNobodyHidesTheBanner) {
    banner->Initialize(MatchSetup::Current()->Right());
    game->RunFrames(2);
    EXPECT_FALSE(banner->IsNotificationVisible());
    EXPECT_FALSE(banner->_notificationBanner->gameObject()->activeSelf());
    // Shows that the banner was visible until now, so that its hiding below can only come from
    // being given nobody.
    EXPECT_TRUE(banner->gameObject()->activeSelf());

    // The call returns normally and hides the banner at once, without a frame in between; the
    // error reaches the log and not the caller.
    banner->Initialize(nullptr);
    EXPECT_FALSE(banner->gameObject()->activeSelf()) << "a banner of nobody hides";
    EXPECT_GE(game->Log().Count(Engine::LogType::Exception), 1) << "and the error is logged";
}

} // namespace
