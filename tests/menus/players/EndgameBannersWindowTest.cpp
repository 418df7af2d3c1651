// The end of a real match against the online bot in a real window (any video driver; CTest runs it
// on an X server of its own through scripts/check-window-click): the end-of-match banner with both
// players' banners slid in beside it, the right one a mirror whose texts still read. The frame is
// kept as a picture when VX_SCREENSHOT_DIR names a folder.

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "battle/core/BattlefieldScene.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/RecordedMatch.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/endgame/EndgameBanner.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/ShootMessage.h"
#include "menus/players/IngamePlayerBannerControl.h"
#include "models/json/Json.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/servers/LoopbackHttpServer.h"
#include "utils/graphics/ColorExtensions.h"
#include "utils/settings/RemoteConfig.h"

#include "engine/core/ThreadPool.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/WindowedGameTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
namespace Colors = Vexlings::Game::Utils::ExtensionMethods;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::IngamePlayerBannerControl;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::LoopbackHttpServer;

class EndgameBannersWindowTest : public Vexlings::Testing::WindowedGameTest {
protected:
    void SetUp() override {
        backend.On("POST", "/api/binarymessage", LoopbackHttpServer::Response{200, ""});
        backend.On("POST", "/api/match/endgame",
                   LoopbackHttpServer::Response{200, R"({"Rewards":[{"Type":0,"Cause":0,"Content":40},{"Type":1,"Cause":0,"Content":25}],)"
                                                     R"("AskForFortressRatings":false,"NewRankedStatus":null})"});
        ::setenv("VEXLINGS_API_HOST", backend.BaseUrl().c_str(), 1);
        WindowedGameTest::SetUp();
    }
    void TearDown() override {
        WindowedGameTest::TearDown();
        // The match's set-up and the armed set are this test's own, as the battle's are a process's.
        Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(nullptr);
        Vexlings::Models::Caching::Cache::Clear();
        Core::Match::SubsequentMatches().Reset(true);
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        ::unsetenv("VEXLINGS_API_HOST");
    }
    bool Run(const std::function<bool()>& done, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            if (!driver->RunFrame()) return false;
            Engine::ThreadPool::Shared().WaitIdle();
        }
        return done();
    }
    LoopbackHttpServer backend;
};

TEST_F(EndgameBannersWindowTest, BothPlayersBannersStandBesideTheEndOfMatchBanner) {
    Core::BattlefieldScene::Register();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    Vexlings::Testing::FillCacheWithArmedWeapons();
    auto me = std::make_shared<Vexlings::Models::PlayerFull>();
    me->SetId(1);
    me->SetName("Lefty");
    me->BannerId = 2;
    me->MainColor = Colors::ToInt(Engine::Color(0.15f, 0.3f, 0.75f, 1.0f));
    me->SecondaryColor = Colors::ToInt(Engine::Color(0.95f, 0.8f, 0.2f, 1.0f));
    AuthenticationManager::SetLoggedInPlayer(me);
    auto record = HeadlessBattle::HotseatRecord();
    record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineBot;
    record->LeftPlayer = me;
    record->RightPlayer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
    record->RightPlayer->SetName("ONLINE_BOT");
    record->RightPlayer->BannerId = 3;
    record->RightPlayer->MainColor = Colors::ToInt(Engine::Color(0.7f, 0.15f, 0.15f, 1.0f));
    record->RightPlayer->SecondaryColor = Colors::ToInt(Engine::Color(0.95f, 0.95f, 0.95f, 1.0f));
    // The battle loads the match's record from the server again.
    const std::string served = "[" + Vexlings::Models::Extensions::ToJson(record) + "]";
    backend.On("POST", "/api/match/some", LoopbackHttpServer::Response{200, served});
    ASSERT_TRUE(Run([] { return Vexlings::Game::Utils::RemoteConfig::IsLoadingCompleted(); }, 600));
    const auto log = Core::RecordedMatch::Start(record);
    ASSERT_TRUE(Run([] { return Core::Match::IsCurrentlyInstanced() && Core::Match::Singleton()->FullyInitialized() &&
                                Core::Match::Singleton()->Status()->Current() == Core::MatchStatuses::Turn; }, 3000));
    Core::Match& match = *Core::Match::Singleton();
    // The bot's animals fall; the player's next shot ends the match.
    bool fallen = false;
    Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::FixedUpdate, [&] {
        Core::PhysicWorld::EnsureAwake(10, "test");
        for (const auto& [type, animal] : match.RightOpponent()->Animals) animal->Material->Destroy();
        fallen = true;
    });
    ASSERT_TRUE(Run([&] { return fallen; }, 60));
    ASSERT_TRUE(Run([&] { return match.Winner().get() == match.LeftOpponent().get(); }, 600));
    auto shot = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = Vexlings::Models::AnimalType::Tall;
    match.LeftOpponent()->NotifyInput(shot);
    GUI::MatchUiManager& ui = GUI::MatchUiManager::Of(match);
    ASSERT_TRUE(Run([&] { return ui.EndgamePlayerBanner(ScreenSide::RightSide).alive(); }, 3000));
    auto* left = dynamic_cast<IngamePlayerBannerControl*>(ui.EndgamePlayerBanner(ScreenSide::LeftSide).get());
    auto* right = dynamic_cast<IngamePlayerBannerControl*>(ui.EndgamePlayerBanner(ScreenSide::RightSide).get());
    ASSERT_TRUE(left && right);
    const auto x = [](IngamePlayerBannerControl* banner) {
        return banner->gameObjectPtr()->GetComponent<Engine::RectTransform>()->anchoredPosition().x;
    };
    ASSERT_TRUE(Run([&] { return x(left) == left->_openPosition && x(right) == right->_openPosition; }, 120));
    // A notice on the player's strip, out in full after its quarter-second slide. The notice stays
    // 1.5 s of real time, which a loaded machine can spend on fewer frames than the slide takes, so
    // it is checked as it comes out and the picture is taken after the slide.
    left->HandleClientStateChanged(Vexlings::Game::IoTHubProxy::ClientStatus::Connected);
    EXPECT_TRUE(left->IsNotificationVisible());
    driver->RunFrames(20);
    KeepScreenshot("endgame-banners");
    log->DisposeLogger();
}

} // namespace
