#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "engine/platform/BuildSettings.h"
#include "lobby/LobbyClient.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/startup/LoadingScene.h"
#include "menus/startup/LoadingTip.h"
#include "menus/startup/LogoScene.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/HeapInUse.h"
#include "tests/support/servers/DeviceBootTest.h"

#include "engine/core/scene/SceneManager.h"

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Testing::MemoryFigures;

// The game's first scene as the main job boots it: its splash controller starts the log-in and the
// static-data load, and the server load follows once both have ended.
class LogoSceneTest : public Vexlings::Testing::DeviceBootTest {
protected:
    bool ReachesLoadedData() {
        return RunUntil([] {
            return AuthenticationManager::IsLoggedIn() && GameData::IsCurrentlyInstanced() &&
                   GameData::Singleton()->StaticDataStatus() == LoadingStatus::FullyLoaded;
        });
    }
};

TEST_F(LogoSceneTest, TheFirstSceneLogsInWithTheDevicesAccountAndLoadsTheStaticData) {
    ASSERT_TRUE(ReachesLoadedData());
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Name(), "Headless");
    EXPECT_FALSE(GameData::StaticGameData().GetAll<Vexlings::Models::Block>().empty());
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/accounts/register").size(), 1u);
    EXPECT_EQ(backend->Captured().Requests("GET", "/api/staticdata/version/0").size(), 1u);
    auto logo = Engine::FindObjectOfType<Vexlings::Game::Menu::LogoScene>();
    ASSERT_TRUE(logo.alive());
    EXPECT_TRUE(logo->StaticDataReadyTriggered());

    // The next start reads the cache files and logs in with the stored tokens: no account and no
    // static data are asked for.
    Boot();
    ASSERT_TRUE(ReachesLoadedData());
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/accounts/register").size(), 0u);
    for (const auto& request : backend->Captured().Requests())
        EXPECT_NE(request.Path.rfind("/api/staticdata/", 0), 0u) << request.Path;
    EXPECT_TRUE(shownErrors.empty());
}

// Once the player is logged in the scene opens the lobby's hub link on the development backend:
// the hub accepts the device's token and the lobby reports the link open.
TEST_F(LogoSceneTest, TheLobbyConnectsToTheHubOnceLoggedIn) {
    auto hubLinked = [] { return LobbyClient::IsCurrentlyInstanced() && LobbyClient::Singleton()->IsConnected(); };
    // The hub link lives on threads of its own: frames leave them real time to work.
    auto realTime = [](const std::function<bool()>& done) {
        return [done] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        };
    };
    ASSERT_TRUE(RunUntil(realTime(hubLinked), 2000));
    EXPECT_TRUE(LobbyClient::Singleton()->FirstConnectionEstablished());
    const auto tokens = backend->Captured().PutTokens();
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens[0].StatusCode, 200);
    EXPECT_EQ(tokens[0].DeviceId, AuthenticationManager::DeviceId());
    EXPECT_GT(AuthenticationManager::DeviceId(), 0);
}

// A menu scene that comes and goes leaves nothing behind: the Loading scene, entered fifty times
// (its controller waits for the log-in and the static data and runs its start, which moves on by
// itself to the main menu), brings the scene objects and components whose memory is held back to the
// count after the first visit, and the heap in use back to its level within a small margin.
TEST_F(LogoSceneTest, AMenuSceneEnteredAndLeftFiftyTimesLeavesNothingBehind) {
    constexpr int kVisits = 50;
    constexpr std::int64_t kHeapMargin = 128 * 1024;
    Engine::SceneManager::RegisterScene(Vexlings::Game::Utils::ToString(Scene::MainMenu), [](Engine::Scene) {});
    ASSERT_TRUE(ReachesLoadedData());
    std::vector<MemoryFigures> after;
    for (int visit = 0; visit < kVisits; ++visit) {
        ExecutionFlow::Load(Scene::Loading, false);
        // The hub link of the first visit lives on threads of its own: frames leave them real time.
        ASSERT_TRUE(RunUntil(
            [] {
                const auto current = BaseMenuScene::Current();
                if (current.alive() && current->StaticDataReadyTriggered() &&
                    dynamic_cast<Vexlings::Game::Menu::LoadingScene*>(current.get()) != nullptr)
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            3000))
            << "visit " << visit + 1;
        // The visit ends once the tip of the day it showed has faded away over the main menu.
        ASSERT_TRUE(RunUntil([] {
            return ExecutionFlow::IsActive(Scene::MainMenu) && !ExecutionFlow::IsChangingScene() && !BaseMenuScene::Current().alive() &&
                   !Vexlings::Game::Menu::LoadingTip::IsCurrentlyInstanced();
        }))
            << "visit " << visit + 1;
        // Past the frame the scene died in, destroyed objects let go of what they held.
        game->RunFrames(30);
        // The fixture reads the log for secrets at its end; the visits' lines are read here, then
        // dropped with the server's capture so that the heap holds only what the game keeps.
        for (const auto& line : backend->LinesWithSecrets(game->Log().Messages()))
            ADD_FAILURE() << "A log line holds a secret: " << line;
        game->Log().Clear();
        backend->Captured().Clear();
        after.push_back(MemoryFigures::Now());
        std::cout << "after visit " << visit + 1 << ": " << after.back().ToString() << std::endl;
    }
    for (int visit = 1; visit < kVisits; ++visit) {
        EXPECT_EQ(after[visit].live.sceneObjects, after[0].live.sceneObjects) << "after visit " << visit + 1;
        EXPECT_EQ(after[visit].live.components, after[0].live.components) << "after visit " << visit + 1;
        EXPECT_LE(std::llabs(after[visit].heapBytes - after[0].heapBytes), kHeapMargin) << "after visit " << visit + 1;
    }
    EXPECT_TRUE(shownErrors.empty());
}

} // namespace
