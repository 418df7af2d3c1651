#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "engine/platform/BuildSettings.h"
#include "lobby/LobbyClient.h"
#include "menus/framework/LogoScene.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/BackendTest.h"

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;

// The game's first scene as the main job boots it: its splash controller starts the log-in and the
// static-data load, and the server load follows once both have ended.
class LogoSceneTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        ::setenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str(), "Headless", 1);
        withRemoteConfig = true;
        BackendTest::SetUp();
        Boot();
    }
    void TearDown() override {
        Vexlings::Models::Caching::Cache::Clear();
        BackendTest::TearDown();
        ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str());
    }
    void Boot() {
        game.reset();
        backend->Captured().Clear();
        game = std::make_unique<Vexlings::Testing::HeadlessGame>(std::function<void()>(), true);
    }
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

} // namespace
