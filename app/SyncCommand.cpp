#include "app/SyncCommand.h"

#include "assets/ResourceManager.h"
#include "data/StaticDataFolder.h"
#include "menus/framework/FirstScene.h"
#include "menus/matchmaking/PhysicsSyncTestScene.h"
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

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>

namespace Vexlings::App {

namespace {

constexpr const char* kUsage = "usage: {0} sync physics [--frames N]  (N from 1 to 100000)\n";

std::optional<std::int32_t> ParseFrames(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0] != "physics") return std::nullopt;
    std::int32_t frames = 1200;
    if (arguments.size() == 1) return frames;
    if (arguments.size() != 3 || arguments[1] != "--frames" || !vx::TryParse(arguments[2], frames) || frames < 1 || frames > 100000)
        return std::nullopt;
    return frames;
}

int RunPhysics(std::int32_t frames) {
    // The run's own lines would drown the status; they still reach the game's log.
    Engine::Debug::SetConsoleOutput(false);
    Game::Utils::FirstScene::Register(false);
    Game::Menu::PhysicsSyncTestScene::RegisterScene();
    Engine::HeadlessDriver driver(Game::Utils::ToString(Game::Utils::Scene::QuarnetSplashScreen));
    driver.SetFrameDuration(1.0 / 30.0);
    for (int frame = 0; frame < 300 && !Game::Utils::RemoteConfig::IsLoadingCompleted(); ++frame) driver.RunFrame();
    Game::Data::StaticDataFolder::Load(VX_SAMPLE_DATA_DIR);
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    Engine::SceneManager::LoadScene(Game::Menu::PhysicsSyncTestScene::SCENE_NAME);
    for (int frame = 0; frame < frames; ++frame) {
        driver.RunFrame();
        Engine::ThreadPool::Shared().WaitIdle();
    }
    const auto scenes = Engine::FindObjectsOfType<Game::Menu::PhysicsSyncTestScene>();
    if (scenes.empty() || !scenes.front()->DebugText.alive()) throw vx::InvalidOperationException("The physics sync scene did not load");
    std::printf("%s\n", scenes.front()->DebugText->text().c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace

int RunSyncCommand(const std::string& program, const std::vector<std::string>& arguments) {
    const auto frames = ParseFrames(arguments);
    if (!frames) {
        std::fputs(vx::Format(kUsage, program).c_str(), stderr);
        return 2;
    }
    try {
        return RunPhysics(*frames);
    } catch (...) {
        std::fprintf(stderr, "vexlings sync: %s\n", vx::DescribeException(std::current_exception()).c_str());
        return 1;
    }
}

} // namespace Vexlings::App
