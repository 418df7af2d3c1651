/*
 * Parses the arguments of a physics-synchronisation run, boots the engine headless from the splash
 * scene and plays a test scene frame by frame until it is done or its frame limit is reached. The
 * physics run works from sample data on disk, while the fortress and match runs first go through a
 * shared boot that waits for the login and the static data. Scenes are registered before the
 * driver is built, and failures inside a run travel as exceptions to the command's entry point,
 * which turns them into an exit code.
 */
#include "app/SyncCommand.h"

#include "assets/ResourceManager.h"
#include "data/StaticDataFolder.h"
#include "menus/framework/FirstScene.h"
#include "menus/matchmaking/FortressSyncTestScene.h"
#include "menus/matchmaking/MatchSyncTestScene.h"
#include "menus/matchmaking/PhysicsSyncTestScene.h"
#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "runtime/GameScene.h"
#include "utils/settings/RemoteConfig.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>

namespace Vexlings::App {

namespace {

// The frame range in this text repeats the limits that Parse checks, so the two have to change
// together.
constexpr const char* kUsage = "usage: {0} sync physics [--frames N] | {0} sync fortress [--frames N] | {0} sync match ID [--frames N]  (N from 1 to 100000)\n";

// At most one of the two flags is set; with both false the run is the physics one, which is also
// the run that the 1200 frames are meant for.
struct SyncOptions {
    bool match = false;
    bool fortress = false;
    std::int32_t matchId = 0;
    std::int32_t frames = 1200;
};

// Gives nothing for a wrong command line and leaves the usage message to the caller. For "match 7
// --frames 500", next becomes 2 and the size is 4 = next + 2, so matchId is 7 and frames 500;
// "match 7" alone has size 2 = next and keeps 20000.
std::optional<SyncOptions> Parse(const std::vector<std::string>& arguments) {
    SyncOptions options;
    // Index of the first argument after the scene name and its own operands, where --frames may
    // stand.
    std::size_t next = 1;
    if (!arguments.empty() && arguments[0] == "match") {
        options.match = true;
        options.frames = 20000;
        if (arguments.size() < 2 || !vx::TryParse(arguments[1], options.matchId)) return std::nullopt;
        next = 2;
    } else if (!arguments.empty() && arguments[0] == "fortress") {
        options.fortress = true;
        options.frames = 6000;
    } else if (arguments.empty() || arguments[0] != "physics") {
        return std::nullopt;
    }
    if (arguments.size() == next) return options;
    // The size is tested first, so the two indexed reads after it stay inside the vector. Anything
    // after the frame count makes the size differ and is refused.
    if (arguments.size() != next + 2 || arguments[next] != "--frames" || !vx::TryParse(arguments[next + 1], options.frames) ||
        options.frames < 1 || options.frames > 100000)
        return std::nullopt;
    return options;
}

int RunPhysics(std::int32_t frames) {
    // The run's own lines would drown the status; they still reach the game's log.
    Engine::Debug::SetConsoleOutput(false);
    Game::Utils::FirstScene::Register(false);
    Game::Menu::PhysicsSyncTestScene::RegisterScene();
    Engine::HeadlessDriver driver(Game::Utils::ToString(Game::Utils::Scene::QuarnetSplashScreen));
    driver.SetFrameDuration(1.0 / 30.0);
    // Waits at most 300 frames, ten seconds of game time at this frame length, for the remote
    // configuration; running out of them is no error and the run goes on.
    for (int frame = 0; frame < 300 && !Game::Utils::RemoteConfig::IsLoadingCompleted(); ++frame) driver.RunFrame();
    Game::Data::StaticDataFolder::Load(VX_SAMPLE_DATA_DIR);
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    Engine::SceneManager::LoadScene(Game::Menu::PhysicsSyncTestScene::SCENE_NAME);
    // Draining the thread pool after each frame keeps background results from arriving on a frame
    // that depends on how fast the threads are.
    for (int frame = 0; frame < frames; ++frame) {
        driver.RunFrame();
        Engine::ThreadPool::Shared().WaitIdle();
    }
    // The scene object exists only once frames have run after LoadScene, so it is looked up here,
    // and its label is checked for being alive before it is read.
    const auto scenes = Engine::FindObjectsOfType<Game::Menu::PhysicsSyncTestScene>();
    if (scenes.empty() || !scenes.front()->DebugText.alive()) throw vx::InvalidOperationException("The physics sync scene did not load");
    std::printf("%s\n", scenes.front()->DebugText->text().c_str());
    std::fflush(stdout);
    return 0;
}

// Logs in to the backend of the settings (the development backend on this machine by default) and
// plays the match of that id in the match synchronisation scene, every attack as soon as the world
// rests from the one before, then prints the scene's status text.
// Boots from the splash, which logs in and loads the static data, and then loads the scene.
void LogInAndLoad(Engine::HeadlessDriver& driver, const char* scene) {
    namespace ApiProxy = Game::ApiProxy;
    driver.SetFrameDuration(1.0 / 30.0);
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    // The instance test stands before Singleton() so that the status is read only from a loader
    // that already exists.
    const auto ready = [] {
        return ApiProxy::AuthenticationManager::IsLoggedIn() && Game::Data::GameData::IsCurrentlyInstanced() &&
               Game::Data::GameData::Singleton()->StaticDataStatus() == Game::Data::LoadingStatus::FullyLoaded;
    };
    // The limit is 3000 frames, or 100 seconds of game time at 1/30 second each.
    for (int frame = 0; frame < 3000 && !ready(); ++frame) {
        driver.RunFrame();
        Engine::ThreadPool::Shared().WaitIdle();
    }
    // Asked again because the loop also ends when the frames run out.
    if (!ready()) throw vx::InvalidOperationException("It did not log in and load the static data");
    // This only requests the scene: callers run a frame or two before they search for its objects.
    Engine::SceneManager::LoadScene(scene);
}

// Loads the first fortress of the static data on both sides, lets the object fall on them once
// they rest, and prints the status text once everything rests again.
int RunFortress(const SyncOptions& options) {
    Engine::Debug::SetConsoleOutput(false);
    Game::Utils::FirstScene::Register(true);
    Game::Menu::FortressSyncTestScene::RegisterScene();
    Engine::HeadlessDriver driver(Game::Utils::ToString(Game::Utils::Scene::QuarnetSplashScreen));
    LogInAndLoad(driver, Game::Menu::FortressSyncTestScene::SCENE_NAME);
    driver.RunFrames(2);
    const auto scenes = Engine::FindObjectsOfType<Game::Menu::FortressSyncTestScene>();
    if (scenes.empty()) throw vx::InvalidOperationException("The fortress sync scene did not load");
    const auto scene = scenes.front();
    const auto buttons = scene->FortressButtonsContainer->GetComponentsInChildren<Engine::Button>();
    // The scene's container has one button to click for a fortress, so an empty list leaves
    // nothing to load.
    if (buttons.empty()) throw vx::InvalidOperationException("The static data hold no fortress");
    // The toggle has to be on before the click, since the click starts the loading that it applies
    // to.
    scene->MirroredLoading->SetIsOn(true);
    buttons.front()->onClick().Invoke();
    bool dropped = false, settled = false;
    for (int frame = 0; frame < options.frames && !settled; ++frame) {
        driver.RunFrame();
        Engine::ThreadPool::Shared().WaitIdle();
        // An interactable drop button outside loading is the sign of rest. It is used twice: the
        // first time the object is dropped, and a later frame that shows it again counts as
        // settled.
        if (scene->IsLoading() || !scene->DropButton->interactable()) continue;
        if (!dropped) {
            scene->DropButton->onClick().Invoke();
            dropped = true;
        } else {
            settled = true;
        }
    }
    // The status is printed even when the frames ran out, so a run that exits with 1 still shows
    // how far it came.
    std::printf("%s\ndropped and settled: %s\n", scene->StatusText().c_str(), settled ? "yes" : "no");
    std::fflush(stdout);
    return settled ? 0 : 1;
}

// Drives the scene through its own input field and action button, as a player would, and counts
// the attacks it starts.
int RunMatch(const SyncOptions& options) {
    Engine::Debug::SetConsoleOutput(false);
    Game::Utils::FirstScene::Register(true);
    Game::Menu::MatchSyncTestScene::RegisterScene();
    Engine::HeadlessDriver driver(Game::Utils::ToString(Game::Utils::Scene::QuarnetSplashScreen));
    LogInAndLoad(driver, Game::Menu::MatchSyncTestScene::SCENE_NAME);
    driver.RunFrame();
    const auto scenes = Engine::FindObjectsOfType<Game::Menu::MatchSyncTestScene>();
    if (scenes.empty()) throw vx::InvalidOperationException("The match sync scene did not load");
    const auto scene = scenes.front();
    scene->MatchIdInput->SetText(std::to_string(options.matchId));
    scene->StartLoadingMatch();
    int played = 0, attacks = 0;
    for (int frame = 0; frame < options.frames; ++frame) {
        driver.RunFrame();
        Engine::ThreadPool::Shared().WaitIdle();
        // Frames spent loading count towards the limit as well. The reference is tested first
        // because the scene object can be destroyed while frames run.
        if (!scene.alive() || !scene->IsMatchLoaded()) continue;
        // Taken before the first attack is played, so it holds the full number; with three attacks
        // it stays 3 while AttacksLeft falls to 0.
        if (attacks == 0) attacks = scene->AttacksLeft();
        if (scene->AttacksLeft() > 0 && scene->NextActionButton->interactable()) {
            scene->PerformNextAction();
            ++played;
        }
        // The end is accepted only on frames whose index divides by 41, so up to 40 more frames
        // can run after the last attack is over.
        if (scene->AttacksLeft() == 0 && scene->NextActionButton->interactable() == false && played == attacks && frame % 41 == 0) break;
    }
    // Only a match that is not loaded at the end fails. One that used up its frames early still
    // returns 0, and the printed counts, such as 2 of 5, tell the difference.
    if (!scene.alive() || !scene->IsMatchLoaded()) throw vx::InvalidOperationException(vx::Format("Match {0} could not be loaded", options.matchId));
    std::printf("%s\nattacks played: %d of %d\n", scene->StatusText().c_str(), played, attacks);
    std::fflush(stdout);
    return 0;
}

} // namespace

int RunSyncCommand(const std::string& program, const std::vector<std::string>& arguments) {
    const auto options = Parse(arguments);
    if (!options) {
        std::fputs(vx::Format(kUsage, program).c_str(), stderr);
        return 2;
    }
    // The drivers live inside the run functions, so an exception has already unwound them when it
    // is described here.
    try {
        if (options->match) return RunMatch(*options);
        return options->fortress ? RunFortress(*options) : RunPhysics(options->frames);
    } catch (...) {
        std::fprintf(stderr, "vexlings sync: %s\n", vx::DescribeException(std::current_exception()).c_str());
        return 1;
    }
}

} // namespace Vexlings::App
