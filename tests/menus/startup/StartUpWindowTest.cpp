// A first start in a real window, from an empty data folder, against the development backend: the
// splash's logo, the Loading scene's progress, the registration form where the typed nickname is
// checked with the server, then the main menu once the new account is logged in and its data
// have loaded. Each stage's picture is read off the screen and must show something (not one flat
// colour); they are kept when VX_SCREENSHOT_DIR names a folder.

#include "assets/AssetBundleManager.h"
#include "assets/ResourceTemplates.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/accounts/RegisterPanel.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/FirstScene.h"
#include "menus/startup/LoadingScene.h"
#include "menus/startup/LogoScene.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/servers/TestBackend.h"
#include "ui/toolkit/bars/ColoredBar.h"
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
#include "engine/platform/WindowedDriver.h"
#include "engine/prefs/PreferenceStores.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/automation/UiAutomation.h"
#include "engine/ui/controls/InputField.h"

#include "tests/support/WindowedGameTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Menu::AuthenticationPanel;
using Vexlings::Game::Menu::LoadingScene;
using Vexlings::Game::Menu::LoginFormType;
using Vexlings::Game::Menu::LogoScene;
using Vexlings::Game::Menu::RegisterPanel;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class StartUpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("vx-startup-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("VEXLINGS_DATA_DIR", (dir / "data").c_str(), 1);
        std::ofstream(dir / "remote-config.txt").flush();
        ::setenv("VEXLINGS_REMOTE_CONFIG_FILE", (dir / "remote-config.txt").c_str(), 1);
        // A person at the window: no account is configured for an unattended run.
        ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str());
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
        backend = std::make_unique<Vexlings::Testing::TestBackend>(dir);
        Engine::Loop::Shutdown();
        Engine::Debug::SetConsoleOutput(false);
        Engine::MarketingSdk::SetInstance(std::make_shared<Engine::LocalMarketingSdk>());
        Vexlings::Game::Utils::FirstScene::Register();
        Engine::Screen::SetResolution(960, 540, false);
        try {
            driver = std::make_unique<Engine::WindowedDriver>(Vexlings::Game::Utils::ToString(Scene::QuarnetSplashScreen));
        } catch (const vx::Exception& e) {
            GTEST_SKIP() << "no window here: " << e.what();
        }
        Engine::Application::SetTargetFrameRate(60);
    }
    void TearDown() override {
        driver.reset();
        Vexlings::Game::AssetsDatabase::ResourceTemplates::Clear();
        Vexlings::Game::Utils::AssetBundleManager::ResetForNewRun();
        Vexlings::Models::Caching::Cache::Clear();
        backend.reset();
        ::unsetenv("VEXLINGS_DATA_DIR");
        ::unsetenv("VEXLINGS_REMOTE_CONFIG_FILE");
        std::filesystem::remove_all(dir);
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return true;
            driver->RunFrames(1);
            Engine::ThreadPool::Shared().WaitIdle();
        }
        return done();
    }

    // The screen's picture: kept as `name`.png when asked, and the number of distinct colours on a
    // grid of its pixels, with the spread of their brightness.
    struct Picture {
        std::size_t colours = 0;
        int darkest = 255, brightest = 0;
    };
    Picture Shoot(const std::string& name) {
        const auto screen = Engine::Renderer::screenTexture();
        Picture picture;
        std::set<std::uint32_t> seen;
        for (int y = 0; y < Engine::Screen::height(); y += 6)
            for (int x = 0; x < Engine::Screen::width(); x += 6) {
                const Engine::Color32 c = screen->GetPixel32(x, y);
                seen.insert((static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b);
                const int brightness = (c.r + c.g + c.b) / 3;
                picture.darkest = std::min(picture.darkest, brightness);
                picture.brightest = std::max(picture.brightest, brightness);
            }
        picture.colours = seen.size();
        Vexlings::Testing::KeepScreenshot("startup-" + name);
        return picture;
    }
    static void ExpectSomethingShown(const Picture& picture, const std::string& stage) {
        EXPECT_GE(picture.colours, 4u) << stage << " is one flat picture";
        EXPECT_GE(picture.brightest - picture.darkest, 60) << stage << " has no contrast";
    }
    vx::ObjectRef<RegisterPanel> Form() const {
        if (!AuthenticationPanel::IsCurrentlyInstanced()) return {};
        return AuthenticationPanel::Singleton()->GetComponentInChildren<RegisterPanel>(true);
    }
    std::size_t Requests(const std::string& method, const std::string& path) const {
        return backend->Captured().Requests(method, path).size();
    }

    std::filesystem::path dir;
    std::unique_ptr<Vexlings::Testing::TestBackend> backend;
    std::unique_ptr<Engine::WindowedDriver> driver;
};

TEST_F(StartUpWindowTest, AFirstStartGoesFromTheSplashThroughLoadingAndRegistrationToTheMainMenu) {
    ASSERT_TRUE(Engine::Renderer::screenTexture());
    // The splash: the logo has come in while the log-in asks the server how this device logs in.
    ASSERT_TRUE(RunUntil([] {
        auto logo = Engine::FindObjectOfType<LogoScene>();
        return logo.alive() && logo->_logo.alive() && logo->_logo->alpha() >= 1.0f;
    }));
    ExpectSomethingShown(Shoot("1-splash"), "the splash");
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen));

    // Nobody is logged in at the end of the logo: the Loading scene follows, with its progress.
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::Loading) && !ExecutionFlow::IsChangingScene(); }));
    auto loading = Engine::FindObjectOfType<LoadingScene>();
    ASSERT_TRUE(loading.alive());
    ASSERT_TRUE(RunUntil([&] { return loading->_progressBar.alive() && loading->_progressBar->Percentage() > 0.05f; }, 300));
    // The white the splash left fades to the scene's own picture.
    driver->RunFrames(30);
    ExpectSomethingShown(Shoot("2-loading"), "the Loading scene");

    // The registration form is open: a new device registers. The mascot that welcomes a player who
    // reaches the form here goes first when it shows.
    ASSERT_TRUE(RunUntil([] { return AuthenticationPanel::CurrentlyOpenedForm() == LoginFormType::Register; }));
    if (loading->IsWelcomingTavvoShown()) loading->ProceedAfterWelcomingTavvo();
    auto form = Form();
    ASSERT_TRUE(RunUntil([&] { return form.alive() && form->gameObjectPtr()->activeInHierarchy(); }, 120));
    EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
    driver->RunFrames(20);
    // Typed into the field, the nickname is checked with the server and found free.
    form->_selectedUsername->ActivateInputField();
    Engine::UiAutomation::QueueText("Window59");
    ASSERT_TRUE(RunUntil([&] { return form->LastSuccessfullyCheckedNickname() == "Window59"; }, 300));
    EXPECT_GE(Requests("POST", "/api/accounts/nicknameavailability"), 1u);
    EXPECT_EQ(form->_selectedUsername->text(), "Window59");
    EXPECT_FALSE(form->IsChecking());
    driver->RunFrames(10);
    ExpectSomethingShown(Shoot("3-register"), "the registration form");
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Loading)) << "the open form holds the Loading scene";

    // A click on the register button: the account is made, the player logged in, the data loaded
    // and the main menu comes.
    const auto point = Engine::UiAutomation::ScreenCenter(*form->_registerButton->gameObjectPtr());
    ASSERT_TRUE(point.has_value());
    ASSERT_TRUE(Engine::UiAutomation::IsHittable(*form->_registerButton->gameObjectPtr()));
    Engine::UiAutomation::QueueClick(*point);
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::MainMenu) && !ExecutionFlow::IsChangingScene(); }, 1800));
    ASSERT_NE(AuthenticationManager::LoggedInPlayer(), nullptr);
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Name(), "Window59");
    EXPECT_EQ(AuthenticationPanel::CurrentlyOpenedForm(), LoginFormType::None);
    driver->RunFrames(30);
    ExpectSomethingShown(Shoot("4-main-menu"), "the main menu");

    // The device account's password is the install's own secret, never its identity.
    const auto registrations = backend->Captured().Requests("POST", "/api/accounts/register");
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].Body.find(AuthenticationManager::UniqueDeviceGuid() + "\",\"ConfirmPassword"), std::string::npos);
    EXPECT_NE(registrations[0].Body.find(AuthenticationManager::DevicePassword()), std::string::npos);
}

} // namespace
