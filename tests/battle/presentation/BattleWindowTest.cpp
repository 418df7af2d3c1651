// The battle in a real window: the computer's match played by the windowed driver at the screen's
// pace (30 frames a second), and the frame the window shows holds every body of the battle where
// the physics world has it. The first test runs with any video driver (the dummy one included); the
// disabled second one runs on an X server (scripts/check-battle-window, under Xvfb), which takes a
// screenshot of the window and compares it with the frame the game drew, then drives the gesture
// layer with the window's mouse.

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/BattlefieldScene.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/TurnDetails.h"
#include "battle/presentation/input/InputManager.h"
#include "battle/presentation/input/Scroll.h"
#include "battle/presentation/input/Tap.h"
#include "data/StaticDataFolder.h"
#include "menus/framework/FirstScene.h"
#include "runtime/GameScene.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/battle/BattleFrames.h"
#include "tests/support/data/SampleData.h"
#include "utils/settings/RemoteConfig.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/ThreadPool.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <memory>
#include <thread>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace BattleFrames = Vexlings::Testing::BattleFrames;

class BattleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Vexlings::Game::Utils::FirstScene::Register(false);
        Core::BattlefieldScene::Register();
        Engine::Screen::SetResolution(1280, 720, false);
        try {
            driver = std::make_unique<Engine::WindowedDriver>(
                Vexlings::Game::Utils::ToString(Vexlings::Game::Utils::Scene::QuarnetSplashScreen));
        } catch (const vx::Exception& e) {
            GTEST_SKIP() << "no window here: " << e.what();
        }
        for (int frame = 0; frame < 300 && !Vexlings::Game::Utils::RemoteConfig::IsLoadingCompleted(); ++frame) driver->RunFrame();
        Vexlings::Game::Data::StaticDataFolder::Load(Vexlings::Testing::SampleDataDirectory());
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        log = Vexlings::Game::Utils::MatchLogger::StartMatchLog(kSeed);
        Core::AiVsAiMatch::Start(kSeed);
    }
    void TearDown() override {
        if (log) log->DisposeLogger();
        driver.reset();
    }

    // Plays at the window's pace until the first turn is framed; the frames shown a second.
    double PlayToTheFirstFramedTurn() {
        int focused = 0;
        bool subscribed = false;
        const long long first = driver->presentedFrames();
        const double start = Engine::Clock::RealtimeSeconds();
        for (int frame = 0; frame < 3000 && focused == 0 && driver->RunFrame(); ++frame) {
            Engine::ThreadPool::Shared().WaitIdle();
            if (!subscribed && Core::Match::IsCurrentlyInstanced()) {
                match = Core::Match::Singleton();
                match->StartingTurnCameraFocused.Subscribe(vx::Delegate<void()>::FromCallable(
                    "focused", [&focused] { ++focused; }, vx::ObjectRef<vx::Object>(match)));
                subscribed = true;
            }
        }
        EXPECT_GT(focused, 0) << "the first turn is framed";
        const double seconds = Engine::Clock::RealtimeSeconds() - start;
        return seconds > 0.0 ? static_cast<double>(driver->presentedFrames() - first) / seconds : 0.0;
    }

    static constexpr std::int32_t kSeed = 2;
    std::unique_ptr<Engine::WindowedDriver> driver;
    std::shared_ptr<Vexlings::Game::Utils::MatchLogger> log;
    Core::Match* match = nullptr;
};

TEST_F(BattleWindowTest, TheWindowShowsTheBattle) {
    PlayToTheFirstFramedTurn();
    ASSERT_NE(match, nullptr);
    const auto shown = BattleFrames::Copy(*Engine::Renderer::screenTexture());
    BattleFrames::SavePng(*shown, "window");
    const auto scenery = BattleFrames::RenderSceneryOnly(*match);
    BattleFrames::ExpectBodiesDrawn(*match, *shown, *scenery, {"block", "animal"});
    EXPECT_GT(driver->presentedFrames(), 0);
}

// Plays to the first framed turn and holds the battle still (time stopped, the window still shown),
// writes the frame drawn to VX_WINDOW_FRAME_FILE (PNG) and waits up to 30 seconds for the file named
// by VX_WINDOW_SHOT_DONE, which the script writes once it has its screenshot; prints the frame rate
// the window held over ten seconds of the match before.
TEST_F(BattleWindowTest, DISABLED_TheScreenshotOfTheWindowIsTheFrameDrawn) {
    const char* frameFile = std::getenv("VX_WINDOW_FRAME_FILE");
    const char* doneFile = std::getenv("VX_WINDOW_SHOT_DONE");
    ASSERT_NE(frameFile, nullptr) << "set VX_WINDOW_FRAME_FILE";
    ASSERT_NE(doneFile, nullptr) << "set VX_WINDOW_SHOT_DONE";
    PlayToTheFirstFramedTurn();
    ASSERT_NE(match, nullptr);
    // Ten seconds more of the match, its first shot among them, at the window's pace.
    const long long first = driver->presentedFrames();
    const double start = Engine::Clock::RealtimeSeconds();
    driver->RunFrames(300);
    const double rate = static_cast<double>(driver->presentedFrames() - first) / (Engine::Clock::RealtimeSeconds() - start);
    Engine::Time::SetTimeScale(0.0f);
    driver->RunFrames(5);
    const auto shown = BattleFrames::Copy(*Engine::Renderer::screenTexture());
    {
        const auto picture = Engine::ReadPixels(*shown, Engine::Rect(0.0f, 0.0f, 1280.0f, 720.0f));
        const auto png = picture->EncodeToPNG();
        const std::string part = std::string(frameFile) + ".part";
        std::FILE* out = std::fopen(part.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(png.data(), 1, png.size(), out);
        std::fclose(out);
        std::filesystem::rename(part, frameFile);
    }
    for (int frame = 0; frame < 900 && !std::filesystem::exists(doneFile); ++frame) driver->RunFrame();
    EXPECT_TRUE(std::filesystem::exists(doneFile)) << "no screenshot was taken";

    // Then the mouse: the script clicks, double-clicks, drags with the button held and turns the
    // wheel in the window, and writes VX_WINDOW_GESTURES_DONE when it has.
    Engine::Time::SetTimeScale(1.0f);
    auto& gestures = Vexlings::Game::Battlefield::InputManager::Singleton()->Configure<Vexlings::Game::Battlefield::Tap>();
    auto& scroll = Vexlings::Game::Battlefield::InputManager::Singleton()->Configure<Vexlings::Game::Battlefield::Scroll>();
    std::map<std::string, int> seen;
    const auto count = [&seen](const char* name) {
        return vx::Delegate<void(const Vexlings::Game::Battlefield::FingerInfo&)>::FromCallable(
            name, [&seen, name](const Vexlings::Game::Battlefield::FingerInfo&) { ++seen[name]; });
    };
    gestures.SingleTap += count("SingleTap");
    gestures.DoubleTap += count("DoubleTap");
    gestures.TapAndHoldStarted += count("TapAndHoldStarted");
    gestures.TapAndHoldDragging += count("TapAndHoldDragging");
    gestures.TapAndHoldEnded += count("TapAndHoldEnded");
    scroll.Scrolling += count("Scrolling");
    const std::string ready = std::string(doneFile) + ".gestures";
    { std::ofstream(ready) << "ready\n"; }
    const char* gesturesDone = std::getenv("VX_WINDOW_GESTURES_DONE");
    ASSERT_NE(gesturesDone, nullptr) << "set VX_WINDOW_GESTURES_DONE";
    for (int frame = 0; frame < 900 && !std::filesystem::exists(gesturesDone); ++frame) driver->RunFrame();
    driver->RunFrames(30);
    for (const char* name : {"SingleTap", "DoubleTap", "TapAndHoldStarted", "TapAndHoldDragging", "TapAndHoldEnded", "Scrolling"})
        EXPECT_GT(seen[name], 0) << name << " from the window's mouse";
    for (const auto& [name, times] : seen) std::printf("%s: %d\n", name.c_str(), times);
    std::printf("video driver: %s; the window held %.1f frames a second over ten seconds of the match\n", SDL_GetCurrentVideoDriver(), rate);
}

} // namespace
