// The account section in a real window: the game boots from its splash over the island after a
// registration at the development backend, the hub hangs the top banner over it, a mouse click on
// the banner's profile tab pulls it down on the account panel of the registered device account,
// and a click on its password button opens the password form; a click on its Facebook button links
// the account through the device's social network. The pictures of the panel are kept when
// VX_SCREENSHOT_DIR names a folder.

#include "menus/mainmenu/PlayerAccountPanel.h"

#include "assets/AssetBundleManager.h"
#include "backend/AuthenticationManager.h"
#include "backend/LoginFormType.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/FirstScene.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/WindowedGameTest.h"
#include "tests/support/servers/TestBackend.h"
#include "tools/devserver/security/Secrets.h"
#include "tools/devserver/state/ServerState.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Screen.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/MarketingSdk.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/prefs/PreferenceStores.h"
#include "engine/ui/RichText.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::AuthenticationPanel;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::LoginFormType;
using Vexlings::Game::Menu::PlayerAccountPanel;
using Vexlings::Game::Menu::RecapMenu;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class AccountPanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("vx-account-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("VEXLINGS_DATA_DIR", (dir / "data").c_str(), 1);
        std::ofstream(dir / "remote-config.txt").flush();
        ::setenv("VEXLINGS_REMOTE_CONFIG_FILE", (dir / "remote-config.txt").c_str(), 1);
        ::setenv(DeviceAccountVariable().c_str(), "Keeper", 1);
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
        backend = std::make_unique<Vexlings::Testing::TestBackend>(dir);
        Engine::Loop::Shutdown();
        Engine::Debug::SetConsoleOutput(false);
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
    // A click at the centre of the element, in window coordinates (origin top-left).
    void ClickOn(const Engine::SceneObject& element) {
        ASSERT_TRUE(Engine::UiAutomation::IsHittable(element)) << element.name();
        const auto centre = Engine::UiAutomation::ScreenCenter(element).value_or(Engine::Vector2{});
        Vexlings::Testing::ClickInWindow(*driver, static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y));
    }

    std::filesystem::path dir;
    std::unique_ptr<Vexlings::Testing::TestBackend> backend;
    std::unique_ptr<Engine::WindowedDriver> driver;
};

TEST_F(AccountPanelWindowTest, TheProfileTabPullsTheBannerDownOnTheAccountAndItsPasswordButtonOpensTheForm) {
    ASSERT_TRUE(RunUntil([] {
        return AuthenticationManager::IsLoggedIn() && GameData::Singleton()->StaticDataStatus() == LoadingStatus::FullyLoaded;
    }, 3000)) << "no log-in";
    // A player who has played the tutorial through: the mascot's welcome goes.
    Vexlings::Testing::PlayAsReturningPlayer();
    BaseMenuScene::ChangeScene(Scene::MainMenu);
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::MainMenu) && current.alive() && current->StaticDataReadyTriggered() &&
               RecapMenu::IsCurrentlyInstanced();
    }, 3000)) << "the hub never brought its top banner";
    // The start-up pop-ups of a returning player are answered as he would.
    ASSERT_TRUE(Vexlings::Testing::AnswerStartUpPopUps(*driver)) << "a start-up pop-up could not be answered";
    driver->RunFrames(10);
    RecapMenu* banner = RecapMenu::Singleton();
    EXPECT_FALSE(RecapMenu::IsVisible());

    ClickOn(*banner->_profileTab);
    ASSERT_TRUE(RunUntil([&] { return RecapMenu::IsVisible() && banner->IsPanelOpen(RecapMenu::RecapMenuPanels::Profile); }, 60));
    driver->RunFrames(3);
    const auto panel = banner->GetComponentInChildren<PlayerAccountPanel>();
    ASSERT_TRUE(panel.alive());
    EXPECT_EQ(panel->_logoutCaption->text(), "Logged in as Keeper");
    EXPECT_EQ(panel->_passwordCaption->text(), "Your account is NOT password-protected");
    EXPECT_EQ(panel->_passwordButton->Label->text(), "Protect with a password");
    Vexlings::Testing::KeepScreenshot("account-panel");

    ClickOn(*panel->_passwordButton->gameObjectPtr());
    EXPECT_TRUE(RunUntil([] { return AuthenticationPanel::CurrentlyOpenedForm() == LoginFormType::AssignPassword; }, 60));
}

// The device's social network is logged in as a user whose token the server knows.
TEST_F(AccountPanelWindowTest, AClickOnTheFacebookButtonLinksTheAccount) {
    constexpr const char* kUserId = "10020030042";
    constexpr const char* kToken = "EAAB-social-token-of-the-window";
    Engine::SocialSdk::SetInstance(std::make_shared<Engine::LocalSocialSdk>());
    for (const auto& [key, value] : {std::pair{"SocialUserId", kUserId}, std::pair{"SocialAccessToken", kToken}})
        ::setenv(Engine::BuildSettings::EnvironmentVariableName(key).c_str(), value, 1);
    {
        auto lock = backend->State().Lock();
        backend->State().ExternalIdentities[{1, kUserId}] = Vexlings::DevServer::DigestOf(kToken);
    }
    ASSERT_TRUE(RunUntil([] {
        return AuthenticationManager::IsLoggedIn() && GameData::Singleton()->StaticDataStatus() == LoadingStatus::FullyLoaded;
    }, 3000)) << "no log-in";
    Vexlings::Testing::PlayAsReturningPlayer();
    BaseMenuScene::ChangeScene(Scene::MainMenu);
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::MainMenu) && current.alive() && current->StaticDataReadyTriggered() &&
               RecapMenu::IsCurrentlyInstanced();
    }, 3000));
    ASSERT_TRUE(Vexlings::Testing::AnswerStartUpPopUps(*driver));
    driver->RunFrames(10);
    RecapMenu* banner = RecapMenu::Singleton();
    ClickOn(*banner->_profileTab);
    ASSERT_TRUE(RunUntil([&] { return RecapMenu::IsVisible() && banner->IsPanelOpen(RecapMenu::RecapMenuPanels::Profile); }, 60));
    driver->RunFrames(3);
    const auto panel = banner->GetComponentInChildren<PlayerAccountPanel>();
    ASSERT_TRUE(panel.alive());
    EXPECT_EQ(panel->_facebookButton->Label->text(), "Connect to Facebook");

    // The tip of the day of a first visit goes, as the player dismisses it.
    if (Vexlings::Game::Battlefield::GUI::Riruva::IsHintBeingShown()) Vexlings::Game::Battlefield::GUI::Riruva::Close();
    ASSERT_TRUE(RunUntil([] { return !Vexlings::Game::Battlefield::GUI::Riruva::IsHintBeingShown(); }, 120));

    ClickOn(*panel->_facebookButton->gameObjectPtr());
    ASSERT_TRUE(RunUntil([] { return Vexlings::Game::Battlefield::GUI::Riruva::IsHintBeingShown(); }, 600));
    EXPECT_EQ(Vexlings::Game::Battlefield::GUI::Riruva::CurrentHintMessage().value_or(""), "Your account is now connected with Facebook");
    EXPECT_TRUE(AuthenticationManager::LoggedInPlayer()->IsLinkedToFacebook());
    EXPECT_EQ(panel->_facebookButton->Label->text(), "Disconnect Facebook");
    driver->RunFrames(30);
    Vexlings::Testing::KeepScreenshot("account-panel-linked");
    // The player reads the message; the mascot goes with it.
    Vexlings::Game::Battlefield::GUI::Riruva::Close();
    EXPECT_TRUE(RunUntil([] { return !Vexlings::Game::Battlefield::GUI::Riruva::IsHintBeingShown(); }, 120));

    Engine::SocialSdk::SetInstance(nullptr);
    for (const char* key : {"SocialUserId", "SocialAccessToken"}) ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(key).c_str());
}

} // namespace
