/*
 * Gives a test the whole game in a real window with a backend of its own, and the steps to bring
 * it to the hub and click in it. SetUp points the game to a fresh folder through environment
 * variables and boots the splash scene; TearDown takes this process-wide state down again. The
 * methods that change the player's data use the logged-in player, so WaitForLogIn must have
 * succeeded before them. Waits for a condition go through RunUntil, which lets background work
 * finish between frames.
 */
#include "tests/support/HubWindowTest.h"

#include "assets/AssetBundleManager.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/FirstScene.h"
#include "menus/mainmenu/Island.h"
#include "menus/mainmenu/MainMenuZone.h"
#include "models/fortress/FortressFull.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/servers/TestBackend.h"
#include "tools/devserver/state/ServerState.h"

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
#include "engine/ui/automation/UiAutomation.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

namespace Vexlings::Testing {

namespace {

using Game::ApiProxy::AuthenticationManager;
using Game::Menu::BaseMenuScene;
using Game::Menu::Island;
using Game::Utils::ExecutionFlow;
using Game::Utils::Scene;

// SetUp and TearDown both take the name from here, so the variable that is set is also the one
// removed.
std::string DeviceAccountVariable() {
    return Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting);
}

} // namespace

HubWindowTest::HubWindowTest(std::string deviceAccountName) : _deviceAccountName(std::move(deviceAccountName)) {}
HubWindowTest::~HubWindowTest() = default;

void HubWindowTest::SetUp() {
    // The process id keeps test processes that run at the same time apart. A folder left by an
    // earlier process with the same id is removed first.
    dir = std::filesystem::temp_directory_path() / ("vx-" + _deviceAccountName + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::setenv("VEXLINGS_DATA_DIR", (dir / "data").c_str(), 1);
    // Creates an empty file, so that the path given to the game exists.
    std::ofstream(dir / "remote-config.txt").flush();
    ::setenv("VEXLINGS_REMOTE_CONFIG_FILE", (dir / "remote-config.txt").c_str(), 1);
    ::setenv(DeviceAccountVariable().c_str(), _deviceAccountName.c_str(), 1);
    // Stores loaded by an earlier test in this process are dropped once the new data folder is
    // set, so that its values don't carry over.
    Engine::Prefs::Store().Unload();
    Engine::ProtectedPrefs::Store().Unload();
    backend = std::make_unique<TestBackend>(dir);
    Engine::Loop::Shutdown();
    // The variable only has to exist: even an empty value turns the console output on.
    Engine::Debug::SetConsoleOutput(std::getenv("VX_WINDOW_TEST_LOG") != nullptr);
    Engine::MarketingSdk::SetInstance(std::make_shared<Engine::LocalMarketingSdk>());
    // Has to come before the driver is built, which boots from this scene.
    Game::Utils::FirstScene::Register(true);
    Engine::Screen::SetResolution(960, 540, false);
    try {
        driver = std::make_unique<Engine::WindowedDriver>(ToString(Scene::QuarnetSplashScreen));
    } catch (const vx::Exception& e) {
        // The skip returns from SetUp with driver still null. TearDown runs all the same, so it
        // must cope with that.
        GTEST_SKIP() << "no window here: " << e.what();
    }
    Engine::Application::SetTargetFrameRate(60);
}

void HubWindowTest::TearDown() {
    // The game goes first, while its backend and files still exist; the folder goes last, after
    // everything that may use it.
    driver.reset();
    Models::Caching::Cache::Clear();
    Game::Utils::AssetBundleManager::ResetForNewRun();
    backend.reset();
    ::unsetenv(DeviceAccountVariable().c_str());
    ::unsetenv("VEXLINGS_REMOTE_CONFIG_FILE");
    ::unsetenv("VEXLINGS_DATA_DIR");
    std::filesystem::remove_all(dir);
}

// The condition is checked before each frame and once more after the last, so it is tested even
// with 0 frames. A driver that stops running frames ends the wait with false.
bool HubWindowTest::RunUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Waiting for the pool first lets the check see the results of background work already
        // queued.
        Engine::ThreadPool::Shared().WaitIdle();
        if (done()) return true;
        // Gives other threads time between frames: 3000 frames allow at least 6 seconds of
        // waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (!driver->RunFrame()) return false;
    }
    return done();
}

bool HubWindowTest::WaitForLogIn() {
    return RunUntil([] {
        return AuthenticationManager::IsLoggedIn() &&
               Game::Data::GameData::Singleton()->StaticDataStatus() == Game::Data::LoadingStatus::FullyLoaded;
    }, 3000);
}

bool HubWindowTest::OpenHub() {
    // A player who has played the tutorial through: the mascot's welcome goes, and the start-up
    // pop-ups are answered as he would.
    PlayAsReturningPlayer();
    BaseMenuScene::ChangeScene(Scene::MainMenu);
    return RunUntil([] {
        // The current scene may be gone during the change, so alive() is asked before anything is
        // read through it. The pop-ups are answered only once the hub is complete.
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::MainMenu) && current.alive() && current->StaticDataReadyTriggered() &&
               Island::IsCurrentlyInstanced();
    }, 3000) && AnswerStartUpPopUps(*driver);
}

bool HubWindowTest::GiveSampleFortressesAsDesigns() {
    const auto player = AuthenticationManager::LoggedInPlayer();
    std::ifstream sample(SampleDataDirectory() / "FortressFull.json");
    const auto fortresses = nlohmann::json::parse(sample);
    {
        // Held only for this block: the reloads below need the backend to answer from the same
        // state.
        auto lock = backend->State().Lock();
        auto& designs = backend->State().FortressDesigns[player->Id()];
        designs = nlohmann::json::array();
        // Each fortress is copied, so only the stored designs get the new owner and the sample
        // stays as read.
        for (auto fortress : fortresses) {
            fortress["ownerId"] = player->Id();
            designs.push_back(fortress);
        }
    }
    for (const auto& fortress : fortresses)
        Models::Caching::Cache::Manager().ReloadFromServer<Models::FortressFull>(fortress["id"].get<int>());
    // Waits for an exact count, so it fails if the cache already holds full fortresses that are
    // not in the sample.
    return RunUntil([&] { return Models::Caching::Cache::Manager().GetAll<Models::FortressFull>().size() == fortresses.size(); }, 600);
}

void HubWindowTest::RaiseToLevel(int level) {
    const auto player = AuthenticationManager::LoggedInPlayer();
    player->ExperiencePoints = Models::Player::LevelToXp(level);
    AuthenticationManager::NotifyLevelUp(player->ExperiencePoints);
    // Gives the celebration time to open before it is closed.
    driver->RunFrames(20);
    EXPECT_TRUE(CloseLevelUpCelebration(*driver)) << "the level-up celebration";
}

void HubWindowTest::Click(int x, int y) { ClickInWindow(*driver, x, y); }

void HubWindowTest::ClickOn(const std::string& elementPath) {
    auto element = Engine::UiAutomation::Find(elementPath);
    // A failed assertion leaves only this method; the test that called it goes on.
    ASSERT_TRUE(element) << elementPath;
    ClickOn(*element);
}

void HubWindowTest::ClickOn(const Engine::SceneObject& element) {
    ASSERT_TRUE(Engine::UiAutomation::IsHittable(element)) << element.name();
    const auto centre = Engine::UiAutomation::ScreenCenter(element).value_or(Engine::Vector2{});
    // Screen points count y from the bottom, clicks from the top. In a window 540 high, a y of 100
    // becomes 540 - 1 - 100 = 439.
    Click(static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y));
}

// Needs the hub open, with its island and main camera. Unlike ClickOn it doesn't check that the
// point can be hit, so nothing may cover the zone.
void HubWindowTest::ClickZone(Game::Menu::IslandSections section) {
    const auto zone = Engine::Camera::main()->WorldToScreenPoint(
        Island::Singleton()->GetZone(section, true)->gameObject()->transform().position());
    Click(static_cast<int>(zone.x), Engine::Screen::height() - 1 - static_cast<int>(zone.y));
}

void HubWindowTest::ExpectNotBlankAndKeep(const std::string& name) {
    const auto screen = Engine::Renderer::screenTexture();
    ASSERT_TRUE(screen) << name;
    const auto pixels = Engine::ReadPixels(*screen, Engine::Rect(0, 0, static_cast<float>(Engine::Screen::width()),
                                                                 static_cast<float>(Engine::Screen::height())));
    std::set<std::uint32_t> colours;
    for (const auto& p : pixels->GetPixels32()) colours.insert(p.r << 16 | p.g << 8 | p.b);
    // Counts different colours without alpha, so a plain fill or a few flat areas fail; at least
    // 21 are needed. The check doesn't return, so the screenshot is kept for a blank screen too.
    EXPECT_GT(colours.size(), 20u) << name << " is blank";
    KeepScreenshot(name);
}

} // namespace Vexlings::Testing
