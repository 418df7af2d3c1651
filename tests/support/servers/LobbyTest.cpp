/*
 * Builds the lobby client's surroundings on top of BackendTest: a routing table written to a file
 * and named in an environment variable, and two scenes registered with empty loaders. The waiting
 * helpers run frames until a condition holds, and LogInGame must have run before a test uses the
 * lobby pointer.
 */
#include "tests/support/servers/LobbyTest.h"

#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "menus/framework/BaseMenuScene.h"
#include "runtime/ExecutionFlow.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/platform/BuildSettings.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace Vexlings::Testing {

namespace {
const std::string& RouteTables() {
    static const std::string name = Engine::BuildSettings::EnvironmentVariableName("NetworkRouteTables");
    return name;
}
} // namespace

void LobbyTest::SetUp() {
    // Set before the base set-up runs, so that it already sees the choice.
    useTls = true;
    BackendTest::SetUp();
    ::setenv(RouteTables().c_str(), (dir / "route").c_str(), 1);
    // A destination and mask of zero make this the default route. The temporary stream closes at
    // the end of the statement, so the file is complete before anything later reads it.
    std::ofstream(dir / "route") << "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n"
                                 << "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    RegisterScenes();
}

void LobbyTest::TearDown() {
    BackendTest::TearDown();
    ::unsetenv(RouteTables().c_str());
}

void LobbyTest::RegisterScenes() {
    for (const char* scene : {"MainMenu", "Battlefield"}) Engine::SceneManager::RegisterScene(scene, [](Engine::Scene) {});
}

void LobbyTest::LogInGame(std::size_t account) {
    using Game::ApiProxy::AuthenticationManager;
    const auto& seed = backend->Account(account);
    // No callback is passed; the log-in state is polled instead. A failed assertion leaves only
    // this helper, with the lobby pointer unchanged.
    AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(seed.UserName, seed.Password, nullptr);
    ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    lobby = Game::ApiProxy::LobbyClient::Singleton();
}

void LobbyTest::RestartGame() {
    lobby = nullptr;
    // The old game is destroyed before the new one is built; assigning alone would build the new
    // one while the old still lived.
    game.reset();
    game = std::make_unique<HeadlessGame>();
    RegisterScenes();
}

void LobbyTest::EnterScene(Game::Utils::Scene scene) {
    // Earlier loads left the same line in the log, so only a higher count proves this load: with 2
    // lines before, the wait needs a third.
    const int loads = game->Log().Count("FullyInitialized is being invoked");
    Game::Menu::BaseMenuScene::ChangeScene(scene);
    ASSERT_TRUE(RunUntil(
        [&] {
            return Game::Utils::ExecutionFlow::IsActive(scene) && game->Log().Count("FullyInitialized is being invoked") > loads;
        },
        10));
}

// The condition is tested before the sleep, so one that already holds costs no time. Each failed
// test gives other threads at least a millisecond: 15000 of them make at least 15 seconds.
bool LobbyTest::RunUntilReal(const std::function<bool()>& done, int maxFrames) {
    return RunUntil(
        [&] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        maxFrames);
}

} // namespace Vexlings::Testing
