// The game's executable: boots the first scene headless, runs a number of frames, quits the orderly
// way and prints what happened. Usage: vexlings [frames] | vexlings --window (a real window until
// it is closed).

#include "runtime/ExecutionFlow.h"
#include "runtime/ExecutionCycleStartDetector.h"
#include "runtime/ExecutionCycleStopDetector.h"
#include "runtime/FirstScene.h"
#include "runtime/Scene.h"
#include "utils/logging/VexlingsLogHandler.h"

#include "base/Exception.h"
#include "base/Parse.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/WindowedDriver.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

namespace {

namespace Utils = Vexlings::Game::Utils;
using Utils::ExecutionFlow;

const char* YesNo(bool value) { return value ? "yes" : "no"; }

int RunWindowed() {
    Engine::WindowedDriver driver(Utils::ToString(Utils::Scene::QuarnetSplashScreen));
    // A machine without a sound device still plays, silently; Open logs why.
    Engine::AudioEngine::Open();
    const int exitCode = driver.Run();
    Engine::AudioEngine::Close();
    return exitCode;
}

int RunHeadless(int frames) {
    // Declared before the driver, so it outlives the driver's own shutdown.
    int shuttingDownRaised = 0;
    Engine::HeadlessDriver driver(Utils::ToString(Utils::Scene::QuarnetSplashScreen));
    ExecutionFlow::ShuttingDown += vx::Event<>::Handler::FromCallable("main", [&shuttingDownRaised] { ++shuttingDownRaised; });

    std::printf("start-up:\n");
    std::printf("  log hook installed: %s\n",
                YesNo(Vexlings::VexlingsLogHandler::Instance() != nullptr &&
                      Engine::Debug::GetHandler() == Vexlings::VexlingsLogHandler::Instance()));
    std::printf("  start detector: %s, stop detector: %s\n",
                YesNo(Utils::ExecutionCycleStartDetector::IsCurrentlyInstanced()),
                YesNo(Utils::ExecutionCycleStopDetector::IsCurrentlyInstanced()));
    std::printf("  target frame rate: %d, vsync: %d, time scale: %g, sleep timeout: %d\n",
                Engine::Application::targetFrameRate(), Engine::QualitySettings::vSyncCount(),
                static_cast<double>(Engine::Time::timeScale()), Engine::Screen::sleepTimeout());
    std::printf("  main thread recorded: %s\n", YesNo(ExecutionFlow::IsOnMainThreadNow()));
    std::printf("  screen: %dx%d\n", Engine::Screen::width(), Engine::Screen::height());

    const int ran = driver.RunFrames(frames);
    std::printf("ran %d frames: %u frame updates, %u fixed steps\n", ran, ExecutionFlow::UpdateCyclesCount(),
                ExecutionFlow::FixedUpdateCyclesCount());

    ExecutionFlow::QuitApplication();
    const auto quitAt = ExecutionFlow::ApplicationQuitAtFrame();
    std::printf("quit called at frame %u, scheduled for frame %u\n", ExecutionFlow::UpdateCyclesCount(),
                quitAt.value_or(0));
    driver.RunUntil([&driver] { return driver.HasQuit(); }, 1000);
    std::printf("quit: %s at frame %u; ShuttingDown raised %d time(s)\n", YesNo(driver.HasQuit()),
                ExecutionFlow::UpdateCyclesCount(), shuttingDownRaised);
    return driver.HasQuit() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool windowed = argc == 2 && std::string(argv[1]) == "--window";
    int frames = 300;
    if (!windowed && argc > 1) {
        std::int32_t parsed = 0;
        if (argc > 2 || !vx::TryParse(argv[1], parsed) || parsed < 0 || parsed > 1000000) {
            std::fprintf(stderr, "usage: %s [frames]  (0 to 1000000) | %s --window\n", argv[0], argv[0]);
            return 2;
        }
        frames = parsed;
    }

    try {
        Utils::FirstScene::Register();
        return windowed ? RunWindowed() : RunHeadless(frames);
    } catch (...) {
        std::fprintf(stderr, "vexlings: %s\n", vx::DescribeException(std::current_exception()).c_str());
        return 1;
    }
}
