// A menu scene runs its StaticDataReady step exactly once, and only once everything it needs holds:
// the static data fully loaded and, for a scene that needs it, the lobby's hub link open. The table
// goes over every order in which the log-in, the cache load, the server load and the hub link can
// come about (the server load follows the log-in and the cache load, the hub link the log-in), the
// scene entered before the first of them, between any two or after the last, for a scene that needs
// the lobby and for one that does not. Everything is real: the development backend on loopback, the
// cache files, the hub link on its threads.

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/DataLoadingSource.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "engine/platform/BuildSettings.h"
#include "lobby/LobbyClient.h"
#include "menus/framework/BaseMenuScene.h"
#include "tests/support/servers/BackendTest.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::Data::DataLoadingSource;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::BaseMenuScene;

enum class Condition { LogIn, Cache, Data, Lobby };

const char* Name(Condition condition) {
    switch (condition) {
    case Condition::LogIn: return "LogIn";
    case Condition::Cache: return "Cache";
    case Condition::Data: return "Data";
    case Condition::Lobby: return "Lobby";
    }
    return "?";
}

bool DataFullyLoaded() {
    return GameData::IsCurrentlyInstanced() && GameData::Singleton()->StaticDataStatus() == LoadingStatus::FullyLoaded;
}
bool LobbyConnected() { return LobbyClient::IsCurrentlyInstanced() && LobbyClient::Singleton()->IsConnected(); }

// What held each time the scene's ready step ran.
struct ReadyRun {
    bool dataFullyLoaded;
    bool lobbyConnected;
};

class RecordingMenuScene final : public Engine::ComponentBase<RecordingMenuScene, BaseMenuScene> {
public:
    static inline bool needsLobby = true;
    static inline std::vector<ReadyRun> runs;
    bool RequiresLobbyConnection() const override { return needsLobby; }

protected:
    void StaticDataReady(std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<void>>) override {
        runs.push_back({DataFullyLoaded(), LobbyConnected()});
    }
};

struct Case {
    std::array<Condition, 4> order;
    // How many of the conditions come about before the scene is entered.
    int enteredAfter;
    bool needsLobby;
};

// The orders the game can meet: the server load needs the log-in and the cache, the hub link the
// log-in.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    std::array<Condition, 4> order{Condition::LogIn, Condition::Cache, Condition::Data, Condition::Lobby};
    std::sort(order.begin(), order.end());
    do {
        const auto at = [&](Condition c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
        if (at(Condition::Data) < at(Condition::LogIn) || at(Condition::Data) < at(Condition::Cache) ||
            at(Condition::Lobby) < at(Condition::LogIn))
            continue;
        for (int entered = 0; entered <= 4; ++entered)
            for (bool needsLobby : {true, false}) cases.push_back({order, entered, needsLobby});
    } while (std::next_permutation(order.begin(), order.end()));
    return cases;
}

std::string Describe(const Case& c) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        if (i == c.enteredAfter) name += "Enter_";
        name += std::string(Name(c.order[i])) + "_";
    }
    if (c.enteredAfter == 4) name += "Enter_";
    return name + (c.needsLobby ? "NeedsLobby" : "NoLobby");
}

void PrintTo(const Case& c, std::ostream* out) { *out << Describe(c); }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return Describe(info.param); }

class SceneReadyStepTest : public Vexlings::Testing::BackendTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ::setenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str(), "Ready", 1);
        withRemoteConfig = true;
        BackendTest::SetUp();
        RecordingMenuScene::runs.clear();
    }
    void TearDown() override {
        Vexlings::Models::Caching::Cache::Clear();
        BackendTest::TearDown();
        ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str());
    }
    // The hub link lives on threads of its own: frames leave them real time.
    bool RunRealTimeUntil(const std::function<bool()>& done) {
        return RunUntil(
            [&] {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return false;
            },
            3000);
    }
    // Brings the condition about (or waits for it when the scene already started it).
    void Establish(Condition condition) {
        switch (condition) {
        case Condition::LogIn:
            if (!AuthenticationManager::IsLoggedIn()) AuthenticationManager::Singleton()->StartLoginProcess();
            ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
            return;
        case Condition::Cache:
            if (GameData::Singleton()->StaticDataStatus() == LoadingStatus::NotLoaded)
                GameData::Singleton()->LoadInitialData(DataLoadingSource::FromCache);
            ASSERT_TRUE(RunUntil([] { return GameData::Singleton()->StaticDataStatus() != LoadingStatus::NotLoaded; }));
            return;
        case Condition::Data:
            if (!DataFullyLoaded()) GameData::Singleton()->LoadInitialData(DataLoadingSource::FromApi);
            ASSERT_TRUE(RunUntil(DataFullyLoaded));
            return;
        case Condition::Lobby:
            if (!LobbyConnected()) LobbyClient::Singleton()->InitializeLobby(false);
            ASSERT_TRUE(RunRealTimeUntil(LobbyConnected));
            return;
        }
    }
    void CheckRuns() {
        ASSERT_LE(RecordingMenuScene::runs.size(), 1u);
        for (const ReadyRun& run : RecordingMenuScene::runs) {
            EXPECT_TRUE(run.dataFullyLoaded);
            if (GetParam().needsLobby) {
                EXPECT_TRUE(run.lobbyConnected);
            }
        }
    }
};

TEST_P(SceneReadyStepTest, TheReadyStepRunsOnceWhenWhatTheSceneNeedsHolds) {
    const Case& c = GetParam();
    RecordingMenuScene::needsLobby = c.needsLobby;
    for (int i = 0; i <= 4; ++i) {
        if (i == c.enteredAfter) {
            Engine::SceneObject::Create("Menu")->AddComponent<RecordingMenuScene>();
            game->RunFrames(2);
            CheckRuns();
        }
        if (i == 4) break;
        Establish(c.order[i]);
        if (HasFatalFailure()) return;
        game->RunFrames(2);
        CheckRuns();
    }
    // Once everything holds, the step has run, and it never runs again.
    EXPECT_TRUE(RunUntil([] { return !RecordingMenuScene::runs.empty(); }, 60));
    game->RunFrames(20);
    EXPECT_EQ(RecordingMenuScene::runs.size(), 1u);
    CheckRuns();
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, SceneReadyStepTest, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
