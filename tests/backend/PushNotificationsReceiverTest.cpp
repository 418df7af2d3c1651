// Push notifications through the local plugin against the development backend: the registration id
// is stored only once the server accepted it, and a tap in the battle waits for the main menu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/AuthenticationManager.h"
#include "backend/PushNotificationsReceiver.h"
#include "data/Cache.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AnalyticsEventLog.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/PushNotifications.h"
#include "models/player/PlayerFull.h"
#include "battle/core/BattlefieldScene.h"
#include "engine/core/scene/SceneManager.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/servers/BackendTest.h"
#include "tools/devserver/state/ServerState.h"
#include "utils/prefs/Prefs.h"

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::PushNotificationsReceiver;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::PrefString;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Game::Utils::Scene;

class PushNotificationsReceiverTest : public Vexlings::Testing::BackendTest {
protected:
    // The device name and the remote-config flag are in place before the base SetUp runs; the
    // local plugin and analytics follow it, but come before any log-in, which starts the receiver.
    void SetUp() override {
        ::setenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str(), "Pilot", 1);
        withRemoteConfig = true;
        BackendTest::SetUp();
        Engine::PushNotifications::SetInstance(plugin);
        Engine::Analytics::SetInstance(analytics);
    }
    void TearDown() override {
        Vexlings::Models::Caching::Cache::Clear();
        // The plugin and the analytics stay set until the base TearDown is over, so code that
        // still runs during it finds them.
        BackendTest::TearDown();
        Engine::PushNotifications::SetInstance(nullptr);
        Engine::Analytics::SetInstance(nullptr);
        ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str());
    }
    bool LogInAsTheGameDoes() {
        AuthenticationManager::Singleton()->StartLoginProcess();
        return RunUntil([] { return AuthenticationManager::IsLoggedIn() && !AuthenticationManager::Singleton()->IsTryingToLogin(); }) &&
               AuthenticationManager::IsLoggedIn();
    }
    // Counts the requests that reached the backend, including one answered with an injected fault.
    std::size_t Registrations() const { return backend->Captured().Requests("POST", "/api/accounts/pushnotificationsid").size(); }
    // Gives the click events as JSON text, in the order they were recorded, so that a test can
    // look for a notification's id in each.
    std::vector<std::string> Clicks() const {
        std::vector<std::string> ids;
        for (const auto& record : analytics->Events())
            if (record.Name == "push_notification_click") ids.push_back(Engine::AnalyticsEventLog::ToJson(record));
        return ids;
    }

    std::shared_ptr<Engine::LocalPushNotifications> plugin = std::make_shared<Engine::LocalPushNotifications>();
    std::shared_ptr<Engine::LocalAnalytics> analytics = std::make_shared<Engine::LocalAnalytics>();
};

TEST_F(PushNotificationsReceiverTest, ARegistrationIdIsStoredOnlyOnceTheServerAcceptedIt) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    ASSERT_TRUE(PushNotificationsReceiver::Singleton()->IsInitialized()) << "the log-in starts the receiver";

    // The fault serves one request: the first registration gets the 500 and the second reaches the
    // real handler.
    backend->Faults().Answer("POST", "/api/accounts/pushnotificationsid", 500, "{}");
    plugin->DeliverRegistrationId("fcm", "registration-one");
    ASSERT_TRUE(RunUntil([&] { return Registrations() == 1; }));
    // The condition is never true, so each call runs to its limit. This gives the client time to
    // handle the 500; without it the check below could pass just because the answer had not
    // arrived yet.
    for (int i = 0; i < 10; ++i) RunUntil([] { return false; }, 1);
    EXPECT_EQ(Prefs::Get(PrefString::PushNotificationsId, ""), "");

    // The refused id was not stored, so the same id counts as new and is sent again.
    plugin->DeliverRegistrationId("fcm", "registration-one");
    ASSERT_TRUE(RunUntil([] { return Prefs::Get(PrefString::PushNotificationsId, "") == "registration-one"; }));
    {
        // The block releases the lock before the frames below run, so the backend can take it
        // again.
        auto lock = backend->State().Lock();
        EXPECT_EQ(backend->State().PushRegistrationIds[AuthenticationManager::LoggedInPlayer()->Id()], "registration-one");
    }
    // The same id again sends nothing.
    plugin->DeliverRegistrationId("fcm", "registration-one");
    for (int i = 0; i < 10; ++i) RunUntil([] { return false; }, 1);
    // One refused and one accepted request; the third delivery adds none.
    EXPECT_EQ(Registrations(), 2u);
}

TEST_F(PushNotificationsReceiverTest, ATapInTheBattleIsHandledOnceTheMainMenuHasLoaded) {
    ASSERT_TRUE(LogInAsTheGameDoes());
    Vexlings::Game::Battlefield::Core::BattlefieldScene::Register();
    // The main menu's own content is not needed here: only that it is the scene that loaded.
    const std::string mainMenu = Vexlings::Game::Utils::ToString(Scene::MainMenu);
    // An empty scene is registered only when the name is still free, so a main menu registered
    // earlier in the process is kept.
    if (!Engine::SceneManager::IsSceneRegistered(mainMenu)) Engine::SceneManager::RegisterScene(mainMenu, [](Engine::Scene) {});
    ExecutionFlow::Load(Scene::Battlefield);
    // The taps must come while the battle is the active scene, so the load is waited for first.
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::ActiveScene() == Scene::Battlefield; }));
    for (int id : {7, 8}) {
        Engine::ReceivedNotification tap;
        tap.Id = id;
        tap.Title = "Come back";
        // One tap gives its type as a number in text and the other as a name; both have to end in
        // a click event.
        tap.UserData = {{"notification_type", id == 7 ? "14" : "GenericMessage"}};
        plugin->DeliverTap(tap);
    }
    // Both taps are queued and neither is reported while the battle is active.
    EXPECT_EQ(PushNotificationsReceiver::Singleton()->PendingNotifications(), 2u);
    EXPECT_TRUE(Clicks().empty());

    ExecutionFlow::Load(Scene::MainMenu);
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::ActiveScene() == Scene::MainMenu; }));
    // Waited for apart from the scene, since the queue may be worked off in frames after the main
    // menu became active.
    ASSERT_TRUE(RunUntil([&] { return Clicks().size() == 2; }));
    // The quotes are part of the search, so a 7 inside a longer number does not match.
    EXPECT_NE(Clicks()[0].find("\"7\""), std::string::npos) << "in arrival order: " << Clicks()[0];
    EXPECT_NE(Clicks()[1].find("\"8\""), std::string::npos) << Clicks()[1];
    EXPECT_EQ(PushNotificationsReceiver::Singleton()->PendingNotifications(), 0u);
    EXPECT_FALSE(PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications());
}

} // namespace
