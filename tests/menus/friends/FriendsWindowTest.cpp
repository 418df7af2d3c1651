// From the main menu to the friends scene in a real window, with the mouse: the game boots from its
// splash over the island after a registration at the development backend, the player has friends
// there and reaches the Friends zone's level, and a click on that zone opens the friends scene with
// its friends listed in the friends order and the player's own details shown. Every stage's picture
// is checked not to be blank and is kept when VX_SCREENSHOT_DIR names a folder.

#include "menus/friends/MatchMakingMenuScene.h"
#include "menus/mainmenu/Island.h"
#include "menus/mainmenu/MainMenuZone.h"

#include "assets/AssetBundleManager.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/FirstScene.h"
#include "menus/friends/FriendControl.h"
#include "menus/players/PlayerDetailsControl.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/WindowedGameTest.h"
#include "tests/support/servers/TestBackend.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Screen.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/MarketingSdk.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/prefs/PreferenceStores.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/automation/UiAutomation.h"
#include "tools/devserver/state/ServerState.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::Island;
using Vexlings::Game::Menu::IslandSections;
using Vexlings::Game::Menu::MatchMakingMenuScene;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class FriendsWindowTest : public Vexlings::Testing::WindowedGameTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("vx-friends-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("VEXLINGS_DATA_DIR", (dir / "data").c_str(), 1);
        std::ofstream(dir / "remote-config.txt").flush();
        ::setenv("VEXLINGS_REMOTE_CONFIG_FILE", (dir / "remote-config.txt").c_str(), 1);
        ::setenv(DeviceAccountVariable().c_str(), "Befriended", 1);
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
        backend = std::make_unique<Vexlings::Testing::TestBackend>(dir);
        Engine::Loop::Shutdown();
        Engine::Debug::SetConsoleOutput(std::getenv("VX_FRIENDS_LOG") != nullptr);
        Engine::MarketingSdk::SetInstance(std::make_shared<Engine::LocalMarketingSdk>());
        Vexlings::Game::Utils::FirstScene::Register(true);
        Engine::Screen::SetResolution(960, 540, false);
        try {
            driver = std::make_unique<Engine::WindowedDriver>(ToString(Scene::QuarnetSplashScreen));
        } catch (const vx::Exception& e) {
            GTEST_SKIP() << "no window here: " << e.what();
        }
        Engine::Application::SetTargetFrameRate(60);
    }
    void TearDown() override {
        driver.reset();
        Vexlings::Models::Caching::Cache::Clear();
        Vexlings::Game::Utils::AssetBundleManager::ResetForNewRun();
        backend.reset();
        ::unsetenv(DeviceAccountVariable().c_str());
        ::unsetenv("VEXLINGS_REMOTE_CONFIG_FILE");
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(dir);
    }
    static std::string DeviceAccountVariable() {
        return Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting);
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (!driver->RunFrame()) return false;
        }
        return done();
    }
    // The picture on the screen holds more than a few colours, and is kept.
    static void ExpectNotBlankAndKeep(const std::string& name) {
        const auto screen = Engine::Renderer::screenTexture();
        ASSERT_TRUE(screen) << name;
        const auto pixels = Engine::ReadPixels(*screen, Engine::Rect(0, 0, static_cast<float>(Engine::Screen::width()),
                                                                     static_cast<float>(Engine::Screen::height())));
        std::set<std::uint32_t> colours;
        for (const auto& p : pixels->GetPixels32()) colours.insert(p.r << 16 | p.g << 8 | p.b);
        EXPECT_GT(colours.size(), 20u) << name << " is blank";
        KeepScreenshot(name);
    }

    std::filesystem::path dir;
    std::unique_ptr<Vexlings::Testing::TestBackend> backend;
};

TEST_F(FriendsWindowTest, FromTheMainMenuToTheFriendsListWithTheMouse) {
    ASSERT_TRUE(RunUntil([] {
        return AuthenticationManager::IsLoggedIn() && GameData::Singleton()->StaticDataStatus() == LoadingStatus::FullyLoaded;
    }, 3000)) << "no log-in";
    // Three seed players are the new player's friends at the backend, one of them asked for and
    // not yet answered; the client reads its profile again, as it does at each start.
    const int me = AuthenticationManager::LoggedInPlayer()->Id();
    std::vector<std::string> names;
    {
        auto lock = backend->State().Lock();
        auto& state = backend->State();
        nlohmann::json friends = nlohmann::json::array();
        for (std::size_t i = 0; i < 3; ++i) {
            const int id = backend->Account(i).PlayerId;
            friends.push_back({{"Id", id}, {"Friendship", i == 2 ? 2 : 4}});
            auto& record = *state.PlayerOf(id);
            names.push_back(record["Name"].get<std::string>());
            // They play on this kind of device, with this version, and are in the menus.
            record["AvailableClients"] = static_cast<int>(AuthenticationManager::ClientType());
            state.Presence[id] = {{"PlayerId", id}, {"Status", 0}, {"Availability", 0},
                                  {"LastStatusUpdateUtc", "2026-01-01T00:00:00Z"},
                                  {"InstalledVersion", AuthenticationManager::RunningGameVersion()}};
        }
        (*state.PlayerOf(me))["Friends"] = friends;
    }
    auto reloaded = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<>>();
    AuthenticationManager::Singleton()->GetPlayerInformation(reloaded, {});
    ASSERT_TRUE(RunUntil([&] { return reloaded->IsEnded(); }, 600));
    ASSERT_FALSE(reloaded->HasFailed());
    const auto player = AuthenticationManager::LoggedInPlayer();
    ASSERT_EQ(player->Friends().size(), 3u);
    // A player who has played the tutorial through: the mascot's welcome goes.
    Vexlings::Testing::PlayAsReturningPlayer();

    BaseMenuScene::ChangeScene(Scene::MainMenu);
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::MainMenu) && current.alive() && current->StaticDataReadyTriggered() &&
               Island::IsCurrentlyInstanced();
    }, 3000)) << "the hub never got ready";
    // The start-up pop-ups of a returning player are answered as he would.
    ASSERT_TRUE(Vexlings::Testing::AnswerStartUpPopUps(*driver)) << "a start-up pop-up could not be answered";
    // The player reaches the Friends zone's level: the island refreshes its locks on the level-up.
    player->ExperiencePoints = Vexlings::Models::Player::LevelToXp(7);
    AuthenticationManager::NotifyLevelUp(player->ExperiencePoints);
    driver->RunFrames(20);
    EXPECT_TRUE(Vexlings::Testing::CloseLevelUpCelebration(*driver)) << "the level-up celebration";
    ExpectNotBlankAndKeep("friends-1-main-menu");

    const auto zone = Engine::Camera::main()->WorldToScreenPoint(
        Island::Singleton()->GetZone(IslandSections::Friends, true)->gameObject()->transform().position());
    Vexlings::Testing::ClickInWindow(*driver, static_cast<int>(zone.x), Engine::Screen::height() - 1 - static_cast<int>(zone.y));
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::MatchMakingMenu) && current.alive() && current->StaticDataReadyTriggered();
    }, 900)) << "the friends scene never opened";
    auto* scene = dynamic_cast<MatchMakingMenuScene*>(BaseMenuScene::Current().get());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(RunUntil([&] { return scene->_friendsRadioGroup->ButtonsCount() == 2; }, 300)) << "the accepted friends are listed";
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("friends-2-friends-list");

    // The accepted friends, in the friends order (the same presence, so by the latest access),
    // under the list's title; the request waits elsewhere; the details show the player himself.
    EXPECT_TRUE(scene->_friendsPanel->Selected());
    std::set<std::string> listed;
    for (auto& row : scene->_friendsRadioGroup->gameObject()->GetComponentsInChildren<
                     Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::FriendControl>())
        listed.insert(row->_nickname->text());
    EXPECT_EQ(listed, (std::set<std::string>{names[0], names[1]}));
    EXPECT_EQ(scene->_playerDetails->RelatedEntity()->Id(), me);
    EXPECT_FALSE(scene->_inviteToPlayButton->gameObject()->activeSelf()) << "no action for the player himself";

    // A click on a friend's row selects him and offers the invitation.
    auto row = Engine::UiAutomation::Find("MenuCanvas/WindowContent/FriendsPanel/FriendsListView/FriendsList/" + names[0]);
    ASSERT_TRUE(row);
    const auto centre = Engine::UiAutomation::ScreenCenter(*row).value();
    Vexlings::Testing::ClickInWindow(*driver, static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y));
    ASSERT_TRUE(RunUntil([&] { return scene->_inviteToPlayButton->gameObject()->activeSelf(); }, 120)) << "no selection";
    EXPECT_EQ(scene->_playerDetails->RelatedEntity()->Name(), names[0]);
    EXPECT_EQ(scene->_inviteToPlayButton->Label->text(), "Invite to play");
    driver->RunFrames(20);
    ExpectNotBlankAndKeep("friends-3-friend-selected");
}

} // namespace
