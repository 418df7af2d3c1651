// The tutorial in a real window: a device that registers at the development backend boots from its
// splash and reaches the island, where the mascot welcomes the newcomer; mouse clicks on its balloon walk
// through the welcome, the first tutorial match loads and its first hint shows over the battle; at
// its end the banner shows the tutorial's checkmarks and the mascot's word on the match.
// Each stage's picture is checked not to be blank and is kept when VX_SCREENSHOT_DIR names a folder.

#include "assets/AssetBundleManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/FirstScene.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/WindowedGameTest.h"
#include "tests/support/servers/TestBackend.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"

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
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/automation/UiAutomation.h"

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
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class TutorialWindowTest : public Vexlings::Testing::WindowedGameTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("vx-tutorial-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("VEXLINGS_DATA_DIR", (dir / "data").c_str(), 1);
        std::ofstream(dir / "remote-config.txt").flush();
        ::setenv("VEXLINGS_REMOTE_CONFIG_FILE", (dir / "remote-config.txt").c_str(), 1);
        ::setenv(DeviceAccountVariable().c_str(), "Trainee", 1);
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
        backend = std::make_unique<Vexlings::Testing::TestBackend>(dir);
        Engine::Loop::Shutdown();
        Engine::Debug::SetConsoleOutput(std::getenv("VX_TUTORIAL_LOG") != nullptr);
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
    static bool Saying(const std::string& start) {
        const auto hint = Riruva::HintCurrentlyShown();
        return hint.alive() && hint->CurrentStatus == Hint::HintDisplayStatus::CurrentlyDisplayed &&
               Riruva::CurrentHintMessage().value_or("").starts_with(start);
    }
    // Mouse clicks on the mascot's balloon (one counts once the balloon is fully out) until `done` holds.
    bool ClickUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 100; ++i) {
            if (done()) return true;
            const auto balloon = Riruva::Singleton()->_baloon;
            if (!balloon.alive()) return false;
            const auto centre = Engine::UiAutomation::ScreenCenter(*balloon->gameObject());
            if (centre)
                Vexlings::Testing::ClickInWindow(*driver, static_cast<int>(centre->x),
                                                 Engine::Screen::height() - 1 - static_cast<int>(centre->y));
            driver->RunFrames(3);
        }
        return done();
    }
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

TEST_F(TutorialWindowTest, TheMascotWelcomesTheNewcomerAndTheFirstMatchShowsItsFirstHint) {
    ASSERT_TRUE(RunUntil([] {
        return AuthenticationManager::IsLoggedIn() && GameData::Singleton()->StaticDataStatus() == LoadingStatus::FullyLoaded;
    }, 3000)) << "no log-in";
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/accounts/register").size(), 1u);
    BaseMenuScene::ChangeScene(Scene::MainMenu);
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::MainMenu) && Saying("Welcome to Vexlings!"); }, 3000))
        << "no welcome: " << ToString(ExecutionFlow::ActiveScene()) << " " << Riruva::CurrentHintMessage().value_or("<nothing>");
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("tutorial-1-welcome");
    for (const char* next : {"Your animals guard", "Let's try it"}) ASSERT_TRUE(ClickUntil([next] { return Saying(next); })) << next;
    ASSERT_TRUE(ClickUntil([] { return !Riruva::IsHintBeingShown(); }));
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::Battlefield) && Match::IsCurrentlyInstanced(); }, 1200))
        << "no battle";
    ASSERT_TRUE(RunUntil([] { return Saying("This is the battlefield"); }, 3000)) << "no first-turn hint";
    driver->RunFrames(90);
    ExpectNotBlankAndKeep("tutorial-2-first-turn");

    // The computer's side loses: the end-of-match banner shows the tutorial's checkmarks, then the
    // mascot's word on the match.
    ASSERT_TRUE(ClickUntil([] { return !Riruva::IsHintBeingShown(); }));
    Match::Singleton()->PlayerLose(Match::Singleton()->RightOpponent().get());
    ASSERT_TRUE(RunUntil([] { return Saying("You won your first battle!"); }, 3000)) << "no end of the match";
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("tutorial-3-banner");
}

} // namespace
