// The game's executable: boots the first scene headless, runs a number of frames (or fewer, once the
// player is logged in and static data are fully loaded), quits the orderly way and prints what
// happened; it exits with 1 and a line saying what failed when it did not log in, load the static
// data or quit. Usage: vexlings [frames] | vexlings --window (a real window until it is closed). Both load
// the always-on asset bundles at boot. `vexlings match ...` plays a match headless (MatchCommand.h);
// `vexlings sync ...` runs a physics synchronisation scene headless (SyncCommand.h).

#include "app/MatchCommand.h"
#include "app/SyncCommand.h"
#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "models/player/PlayerFull.h"
#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/ExecutionCycleStartDetector.h"
#include "runtime/ExecutionCycleStopDetector.h"
#include "menus/framework/FirstScene.h"
#include "runtime/GameScene.h"
#include "utils/logging/VexlingsLogHandler.h"

#include "base/errors/Exception.h"
#include "base/text/Parse.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/WindowedDriver.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

namespace Utils = Vexlings::Game::Utils;
namespace ApiProxy = Vexlings::Game::ApiProxy;
namespace Data = Vexlings::Game::Data;
using Utils::ExecutionFlow;

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// The second start-up phase of the resource manager: the always-on bundles are held from here on.
void LoadAlwaysOnBundles() { Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization(); }

int AlwaysOnBundlesLoaded() {
    int loaded = 0;
    for (const auto& name : Utils::AssetBundleManager::AlwaysOnBundles())
        loaded += Utils::AssetBundleManager::IsFullyLoaded(name) ? 1 : 0;
    return loaded;
}

int RunWindowed() {
    Engine::WindowedDriver driver(Utils::ToString(Utils::Scene::QuarnetSplashScreen));
    // A machine without a sound device still plays, silently; Open logs why.
    Engine::AudioEngine::Open();
    LoadAlwaysOnBundles();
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
    LoadAlwaysOnBundles();
    std::printf("  always-on bundles loaded: %d of %zu\n", AlwaysOnBundlesLoaded(),
                Utils::AssetBundleManager::AlwaysOnBundles().size());

    // The splash logs in and loads static data; the run stops early once both are done.
    const auto ready = [] {
        return ApiProxy::AuthenticationManager::IsLoggedIn() && Data::GameData::IsCurrentlyInstanced() &&
               Data::GameData::Singleton()->StaticDataStatus() == Data::LoadingStatus::FullyLoaded;
    };
    int ran = 0;
    while (ran < frames && !ready()) {
        ran += driver.RunFrames(1);
        // Headless frames take no real time: each waits for the background work it started (the
        // requests, the file reads), as a device's frames would see the answers arrive.
        Engine::ThreadPool::Shared().WaitIdle();
    }
    std::printf("ran %d frames: %u frame updates, %u fixed steps\n", ran, ExecutionFlow::UpdateCyclesCount(),
                ExecutionFlow::FixedUpdateCyclesCount());
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    std::printf("logged in: %s%s\n", YesNo(player != nullptr),
                player ? (" as " + player->Name().value_or("")).c_str() : "");
    const bool staticDataLoaded = Data::GameData::IsCurrentlyInstanced() &&
                                  Data::GameData::Singleton()->StaticDataStatus() == Data::LoadingStatus::FullyLoaded;
    std::printf("static data: %s\n", staticDataLoaded                         ? "fully loaded"
                                     : Data::GameData::IsCurrentlyInstanced() ? "not fully loaded"
                                                                              : "no loader");

    ExecutionFlow::QuitApplication();
    const auto quitAt = ExecutionFlow::ApplicationQuitAtFrame();
    std::printf("quit called at frame %u, scheduled for frame %u\n", ExecutionFlow::UpdateCyclesCount(),
                quitAt.value_or(0));
    driver.RunUntil([&driver] { return driver.HasQuit(); }, 1000);
    std::printf("quit: %s at frame %u; ShuttingDown raised %d time(s)\n", YesNo(driver.HasQuit()),
                ExecutionFlow::UpdateCyclesCount(), shuttingDownRaised);
    // The job is to log in and to load the static data: a run that did not is a failed run, so
    // that a script that goes on after it (scripts/run plays a match next) does not go on as if
    // it had.
    const char* failed = player == nullptr       ? "it did not log in"
                         : !staticDataLoaded     ? "it did not load the static data"
                         : !driver.HasQuit()     ? "it did not quit"
                                                 : nullptr;
    if (failed == nullptr) return 0;
    std::fprintf(stderr, "vexlings: the main job failed: %s within %d frames\n", failed, ran);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "match")
        return Vexlings::App::RunMatchCommand(argv[0], std::vector<std::string>(argv + 2, argv + argc));
    if (argc >= 2 && std::string(argv[1]) == "sync")
        return Vexlings::App::RunSyncCommand(argv[0], std::vector<std::string>(argv + 2, argv + argc));
    const bool windowed = argc == 2 && std::string(argv[1]) == "--window";
    int frames = 300;
    if (!windowed && argc > 1) {
        std::int32_t parsed = 0;
        if (argc > 2 || !vx::TryParse(argv[1], parsed) || parsed < 0 || parsed > 1000000) {
            std::fprintf(stderr, "usage: %s [frames]  (0 to 1000000) | %s --window | %s match ... | %s sync ...\n", argv[0], argv[0], argv[0], argv[0]);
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
