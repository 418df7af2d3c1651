// The road of a start-up that opens a link: the game boots into its splash scene, a deep link to a
// menu scene arrives at once (as one from a push notification would), the splash lets the scene go,
// and the menu scene logs in at the development backend, loads its data, waits for the hub link,
// runs its ready step and only then opens the link it adopted.

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "engine/platform/BuildSettings.h"
#include "lobby/LobbyClient.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/DeepLink.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/MatchMakingMenuSections.h"
#include "tests/support/servers/BackendTest.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::DeepLink;
using Vexlings::Game::Menu::MatchMakingMenuSections;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

// The main menu as far as the road needs it (a scene open at every level, as a link that arrives
// before the log-in must be): it notes its ready step and the link it opens, with what held then.
class HubMenu final : public Engine::ComponentBase<HubMenu, BaseMenuScene> {
public:
    static inline std::vector<std::string> steps;

protected:
    void StaticDataReady(std::shared_ptr<Vexlings::Game::Battlefield::GUI::Callbacks<void>>) override {
        steps.push_back(Held("ready"));
    }
    void ProcessDeepLink(DeepLink& deepLink) override {
        const auto section = deepLink.GetNextUnparsedSection<MatchMakingMenuSections>();
        std::int32_t id = 0;
        deepLink.TryGetNextUnparsedId(id);
        steps.push_back(Held("open " + vx::EnumToString(section) + " " + std::to_string(id)));
    }

private:
    static std::string Held(const std::string& step) {
        const bool data = GameData::Singleton()->StaticDataStatus() == LoadingStatus::FullyLoaded;
        const bool hub = LobbyClient::Singleton()->IsConnected();
        return step + (AuthenticationManager::IsLoggedIn() ? " logged-in" : "") + (data ? " data" : "") + (hub ? " hub" : "");
    }
};

class MenuStartUpTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        ::setenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str(), "Linked", 1);
        withRemoteConfig = true;
        BackendTest::SetUp();
        HubMenu::steps.clear();
        game.reset();
        game = std::make_unique<Vexlings::Testing::HeadlessGame>(std::function<void()>(), true);
        Engine::SceneManager::RegisterScene(Vexlings::Game::Utils::ToString(Scene::MainMenu), [](Engine::Scene) {
            Engine::SceneObject::Create("MenuController")->AddComponent<HubMenu>();
        });
    }
    void TearDown() override {
        Vexlings::Models::Caching::Cache::Clear();
        BackendTest::TearDown();
        ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str());
    }
};

TEST_F(MenuStartUpTest, AHeadlessStartLogsInConnectsRunsTheReadyStepThenOpensThePendingLink) {
    game->RunFrames(2);
    ASSERT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen));
    EXPECT_FALSE(AuthenticationManager::IsLoggedIn());
    BaseMenuScene::OpenMenu(std::make_shared<DeepLink>("MainMenu/Friends/42"));

    // The hub link lives on threads of its own: frames leave them real time.
    ASSERT_TRUE(RunUntil(
        [] {
            if (HubMenu::steps.size() >= 2) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return false;
        },
        3000));
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::MainMenu));
    EXPECT_EQ(HubMenu::steps,
              (std::vector<std::string>{"ready logged-in data hub", "open Friends 42 logged-in data hub"}));
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/accounts/register").size(), 1u);
    ASSERT_FALSE(backend->Captured().PutTokens().empty());
    EXPECT_EQ(backend->Captured().PutTokens()[0].StatusCode, 200);
    game->RunFrames(10);
    EXPECT_EQ(HubMenu::steps.size(), 2u) << "the ready step and the link run once";
    EXPECT_TRUE(shownErrors.empty());
}

} // namespace
