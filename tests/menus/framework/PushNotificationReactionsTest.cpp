// What a tapped push notification opens, against the development backend: the game boots from its
// splash to the hub, and a tap opens the screen it is about through its deep link; a tap in a menu
// that cannot react waits for the hub; a tap this build cannot follow ends its handling, so the hub
// never waits on it.

#include "menus/framework/PushNotificationReactions.h"

#include "backend/AuthenticationManager.h"
#include "backend/PushNotificationsReceiver.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/PushNotifications.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/mainmenu/MainMenuScene.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/servers/DeviceBootTest.h"
#include "tools/devserver/state/ServerState.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::PushNotificationsReceiver;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::MainMenuScene;
using Vexlings::Game::Menu::RecapMenu;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class PushNotificationReactionsTest : public Vexlings::Testing::DeviceBootTest {
protected:
    PushNotificationReactionsTest() : DeviceBootTest("Tapper") {}
    void Boot() override {
        Engine::PushNotifications::SetInstance(plugin);
        DeviceBootTest::Boot();
    }
    void SetUp() override {
        DeviceBootTest::SetUp();
        ASSERT_TRUE(WaitForLogInAndStaticData());
        // A player past the first levels, whom every screen of a tap admits.
        AuthenticationManager::LoggedInPlayer()->ExperiencePoints = Vexlings::Models::Player::LevelToXp(12);
        MainMenuScene::ResetForNewRun();
    }
    void TearDown() override {
        DeviceBootTest::TearDown();
        Engine::PushNotifications::SetInstance(nullptr);
    }
    static bool Ready(Scene scene) {
        const auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(scene) && current.alive() && current->StaticDataReadyTriggered();
    }
    void GoTo(Scene scene) {
        if (!Ready(scene)) BaseMenuScene::ChangeScene(scene);
        ASSERT_TRUE(Wait([scene] { return Ready(scene); })) << Vexlings::Game::Utils::ToString(scene);
    }
    void Tap(int id, const std::map<std::string, std::string>& data) {
        Engine::ReceivedNotification tap;
        tap.Id = id;
        tap.Title = "Vexlings";
        tap.UserData = data;
        plugin->DeliverTap(tap);
    }
    // The top banner pulled down on the panel the link names (the missions panel itself is not on
    // the banner yet: the link still pulls the banner down and leaves the profile).
    static bool BannerOpenOffTheProfile() {
        return RecapMenu::IsVisible() && !RecapMenu::Singleton()->IsPanelOpen(RecapMenu::RecapMenuPanels::Profile);
    }

    static std::shared_ptr<Ostrel::StandardContent> Box() {
        return std::dynamic_pointer_cast<Ostrel::StandardContent>(Ostrel::PopupManager::Singleton()->CurrentContent());
    }
    static std::function<bool()> BoxSays(std::string title, std::string text) {
        return [title, text] { return Box() && Box()->Title == title && Box()->Text == text; };
    }

    std::shared_ptr<Engine::LocalPushNotifications> plugin = std::make_shared<Engine::LocalPushNotifications>();
};

TEST_F(PushNotificationReactionsTest, ATapOpensTheScreenItIsAboutAndItsHandlingEndsThere) {
    // Another player of the server, the sender of the friend requests.
    const auto& sender = backend->Account(0);
    std::string senderName;
    {
        auto lock = backend->State().Lock();
        senderName = (*backend->State().PlayerOf(sender.PlayerId))["Name"].get<std::string>();
    }
    const std::string friendId = std::to_string(sender.PlayerId);
    struct Row {
        const char* name;
        std::map<std::string, std::string> data;
        Scene opened;
        std::function<bool()> shown;
    };
    const Row rows[] = {
        {"a season that starts opens the ranked scene", {{"notification_type", "Ranked_SeasonStarted"}}, Scene::Ranked, {}},
        {"a season that ends too", {{"notification_type", "5"}}, Scene::Ranked, {}},
        {"a pending match about to expire opens the pending matches",
         {{"notification_type", "ExpiringPendingMatch"}, {"match_id", "42"}},
         Scene::MatchMakingMenu,
         {}},
        {"an expiring mission opens the missions of the top banner over the hub",
         {{"notification_type", "ExpiringMission"}, {"mission_id", "3"}},
         Scene::MainMenu,
         &BannerOpenOffTheProfile},
        {"a friend request opens the pending requests and says who sent it",
         {{"notification_type", "FriendRequestReceived"}, {"friend_id", friendId}},
         Scene::MatchMakingMenu,
         BoxSays("Friend request", senderName + " has sent you a friend request")},
        {"a retired fortress names the workshop, which this build has not: the hub stays",
         {{"notification_type", "BazaarFortressRetired"}},
         Scene::MainMenu,
         {}},
    };
    int id = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GoTo(Scene::MainMenu);
        Tap(id++, row.data);
        EXPECT_TRUE(Wait([&] { return Ready(row.opened) && !PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications(); }));
        if (row.shown) {
            EXPECT_TRUE(Wait(row.shown));
        }
        if (RecapMenu::IsCurrentlyInstanced()) RecapMenu::Hide();
        if (Box()) Ostrel::PopupManager::Singleton()->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    }
    EXPECT_TRUE(shownErrors.empty()) << (shownErrors.empty() ? std::string() : shownErrors.front());
}

// An accepted friendship is announced over the friends list; the tap is handled once the player
// has read the box. A new version stops every scene change and asks for the update.
TEST_F(PushNotificationReactionsTest, ATapThatAnnouncesSomethingHoldsItsHandlingUntilTheBoxIsAnswered) {
    GoTo(Scene::MainMenu);
    const auto& friendAccount = backend->Account(0);
    Tap(21, {{"notification_type", "FriendRequestAccepted"}, {"friend_id", std::to_string(friendAccount.PlayerId)}});
    ASSERT_TRUE(Wait([] { return Ready(Scene::MatchMakingMenu) && Box() && Box()->Title == "New friendship"; }));
    EXPECT_EQ(Box()->Text.rfind("You and ", 0), 0u) << Box()->Text;
    EXPECT_TRUE(PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications());
    Ostrel::PopupManager::Singleton()->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    EXPECT_TRUE(Wait([] { return !PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications(); }));

    Tap(22, {{"notification_type", "8"}});
    ASSERT_TRUE(Wait([] { return Box() && Box()->Title == "New version available"; }));
    EXPECT_EQ(Box()->Icon, Ostrel::MessageBoxIcon::NewClientVersionAvailable);
    EXPECT_TRUE(BaseMenuScene::BlockSceneLoading);
    BaseMenuScene::BlockSceneLoading = false;
    Ostrel::PopupManager::Singleton()->HidePopup();
    EXPECT_TRUE(shownErrors.empty());
}

// A random match invitation zooms the hub on its zone and accepts the invitation on the server; the
// tap's handling lasts as long as the acceptance.
TEST_F(PushNotificationReactionsTest, ARandomMatchInvitationIsAcceptedFromTheHub) {
    GoTo(Scene::MainMenu);
    Tap(41, {{"notification_type", "RandomMatchInvitation"}, {"opponent_device_id", "55"}, {"matchmaking_type", "1"}});
    EXPECT_TRUE(PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications());
    ASSERT_TRUE(Wait([this] { return !backend->Captured().Requests("POST", "/api/matchmaking/accept").empty(); }));
    const auto body = nlohmann::json::parse(backend->Captured().Requests("POST", "/api/matchmaking/accept").front().Body);
    EXPECT_EQ(body["InvitingDeviceId"], 55);
    EXPECT_EQ(body["MatchType"], 1);
    EXPECT_TRUE(Wait([] { return !PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications(); }, 20000));
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::MainMenu));
    EXPECT_TRUE(shownErrors.empty());
}

// The app opened by a tap: the tap comes while the start-up scenes run, and the hub opens its screen.
TEST_F(PushNotificationReactionsTest, ATapThatOpenedTheAppIsFollowedByTheHub) {
    ASSERT_FALSE(PushNotificationsReceiver::CanHandlePushNotificationsInCurrentScene());
    Tap(31, {{"notification_type", "ExpiringPendingMatch"}, {"match_id", "7"}});
    EXPECT_EQ(PushNotificationsReceiver::Singleton()->PendingNotifications(), 1u);
    BaseMenuScene::ChangeScene(Scene::MainMenu);
    EXPECT_TRUE(Wait([] { return Ready(Scene::MatchMakingMenu); }));
    EXPECT_TRUE(Wait([] { return !PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications(); }));
    EXPECT_TRUE(shownErrors.empty());
}

// The arena cannot react to a tap: the tap waits there, and the hub that follows opens its screen.
TEST_F(PushNotificationReactionsTest, ATapInAMenuThatCannotReactIsFollowedOnceTheHubHasLoaded) {
    GoTo(Scene::Arena);
    Tap(9, {{"notification_type", "Ranked_SeasonStarted"}});
    game->RunFrames(30);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Arena));
    EXPECT_EQ(PushNotificationsReceiver::Singleton()->PendingNotifications(), 1u);

    GoTo(Scene::MainMenu);
    EXPECT_TRUE(Wait([] { return Ready(Scene::Ranked); })) << "the queued tap opens its screen from the hub";
    EXPECT_EQ(PushNotificationsReceiver::Singleton()->PendingNotifications(), 0u);
    EXPECT_FALSE(PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications());
}

} // namespace
