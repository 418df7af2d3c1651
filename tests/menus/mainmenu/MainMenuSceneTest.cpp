// The hub's start-up steps against the development backend: the game boots from its splash, the
// device account registers, and the hub runs its steps one after another in their order, each once
// the one before has been answered; an unfinished tutorial runs none of them.

#include "menus/mainmenu/MainMenuScene.h"

#include "backend/AuthenticationManager.h"
#include "battle/presentation/Tutorial.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "engine/platform/BuildSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/platform/PurchaseStore.h"
#include "engine/platform/PushNotifications.h"
#include "backend/PushNotificationsReceiver.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/DeepLink.h"
#include "menus/mainmenu/Island.h"
#include "menus/mainmenu/MainMenuMissionRecap.h"
#include "menus/mainmenu/MissionAssignmentPanel.h"
#include "models/missions/Mission.h"
#include "ui/missions/MissionControl.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "menus/mainmenu/NewsPopup.h"
#include "models/news/News.h"
#include "menus/startup/LoadingTip.h"
#include "ui/toolkit/advisor/Riruva.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"
#include "models/economy/CrateType.h"
#include "models/economy/Crates.h"
#include "models/economy/Reward.h"
#include "models/fortress/FortressFull.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/servers/DeviceBootTest.h"
#include "tools/devserver/state/ServerState.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include <functional>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::MainMenuScene;
using Vexlings::Game::Menu::NewsPopup;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::HintCollections;
using Vexlings::Models::PendingPlayerNotifications;

// Boots to the splash, then lets each test shape the logged-in player before the hub opens. The
// start-up steps depend on that player's state, so whatever a test wants them to find has to be in
// place before the scene change.
class MainMenuSceneTest : public Vexlings::Testing::DeviceBootTest {
protected:
    MainMenuSceneTest() : DeviceBootTest("Hubbed") {}
    // Drops the notification plug-in that a test may have installed. Done here because TearDown
    // also runs when a test stops early at a fatal assertion.
    void TearDown() override {
        Engine::PushNotifications::SetInstance(nullptr);
        DeviceBootTest::TearDown();
    }
    // Logs in under the splash, gives the player the hint status and notifications, then opens the hub.
    void OpenTheHub(HintCollections hints, PendingPlayerNotifications pending,
                    const std::function<void(Vexlings::Models::PlayerFull&)>& prepare = {}) {
        // The player object exists only after log-in, and the changes below are made directly to
        // it.
        ASSERT_TRUE(WaitForLogInAndStaticData());
        auto player = AuthenticationManager::LoggedInPlayer();
        player->HintStatus = hints;
        player->PendingNotifications = pending;
        // The missions were seen on an earlier visit; a test that wants new ones says so.
        for (const auto& mission : player->ActiveMissions) mission->NewlyAssigned = false;
        // Runs after the defaults above so that it can override them; the new-missions test marks
        // missions as new again this way. An empty function tests false and is skipped.
        if (prepare) prepare(*player);
        // The news window holds the queue until it is closed; only the test of the order reads it.
        if (readAllNews)
            for (const auto& item : Vexlings::Models::Caching::Cache::Manager().GetAll<Vexlings::Models::News>()) item->SetUnread(false);
        // Comes before the scene change, so the hub opens with its once-a-run checks cleared.
        // Tests with a table open the hub once for each row and rely on this.
        MainMenuScene::ResetForNewRun();
        BaseMenuScene::ChangeScene(Scene::MainMenu);
        // The scene being active is not enough: the start-up belongs to a hub whose static data is
        // ready. The alive check stands before the dereference because there may be no current
        // scene during the change.
        ASSERT_TRUE(Wait([] {
            auto current = BaseMenuScene::Current();
            return ExecutionFlow::IsActive(Scene::MainMenu) && current.alive() && current->StaticDataReadyTriggered();
        }));
    }
    // The start-up requests the server saw, in the order it saw them.
    std::vector<std::string> StartUpRequests() const {
        // Keeps the two requests that mark a start-up step, invitation rewards and credit, and
        // drops the rest of the traffic. An empty result means that neither step reached the
        // server.
        std::vector<std::string> seen;
        for (const auto& request : backend->Captured().Requests()) {
            const std::string line = request.Method + " " + request.Path;
            if (line.find("checkforinvitationrewards") != std::string::npos || line.find("redeemcredit") != std::string::npos)
                seen.push_back(line);
        }
        return seen;
    }

    // Read by OpenTheHub, so a test that wants the news window must clear it before that call.
    bool readAllNews = true;
};

// Uses the news window as a gate: with it open no later step may have sent a request, and closing
// it must let the rest run through in order.
TEST_F(MainMenuSceneTest, TheStartUpStepsRunInTheirOrderOnceEachThenTheSceneIsReady) {
    readAllNews = false;
    // The hint status covers the whole tutorial, without which no step runs, and the pending
    // credit gives the redeeming step something to do.
    OpenTheHub(Vexlings::Game::Battlefield::Tutorial::kTutorialCollections, PendingPlayerNotifications::MarketplaceCredit);
    auto hub = BaseMenuScene::Current();
    EXPECT_TRUE(static_cast<MainMenuScene&>(*hub).FirstTimeShown()) << "reached from the splash";
    // The newest unread item opens the news, and the next steps wait until the player closes it.
    ASSERT_TRUE(Wait([] { return NewsPopup::IsCurrentlyInstanced(); }));
    // Sixty frames with the window open give a step that fails to wait the time to send its
    // request and be caught.
    game->RunFrames(60);
    ASSERT_NE(NewsPopup::SelectedNews(), nullptr);
    EXPECT_EQ(NewsPopup::SelectedNews()->Id(), 2);
    EXPECT_TRUE(StartUpRequests().empty());
    NewsPopup::Singleton()->Close();
    ASSERT_TRUE(Wait([&] { return hub->ContentSettled(); })) << "the last step releases the scene";
    // Compared as a whole list, so a swapped order, a repeat or a missing request all fail.
    EXPECT_EQ(StartUpRequests(), (std::vector<std::string>{"GET /api/player/checkforinvitationrewards",
                                                           "POST /api/purchase/redeemcredit"}));
    EXPECT_TRUE(MainMenuScene::AlreadyCheckedForNews());
    EXPECT_TRUE(MainMenuScene::AlreadyCheckedForInvitationRewards());
    // Redeeming also clears the flag on the local player, not just on the server.
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->PendingNotifications, PendingPlayerNotifications::None)
        << "the credit is redeemed";
    game->RunFrames(30);
    EXPECT_EQ(StartUpRequests().size(), 2u) << "each step runs once a visit";
    EXPECT_TRUE(shownErrors.empty());
}

// A tapped invitation to a random match, in the friends' scene, opens the hub and is still being
// taken up (the acceptance holds it a few seconds) when the hub starts its queue: the queue waits
// for it and then cancels the rest, so neither the unread news nor the pending credit comes up.
TEST_F(MainMenuSceneTest, APushStillBeingHandledWhenTheQueueStartsCancelsTheRestOfIt) {
    using Vexlings::Game::ApiProxy::PushNotificationsReceiver;
    // Kept in a local pointer as well as installed, because the test itself delivers the tap
    // through it.
    auto plugin = std::make_shared<Engine::LocalPushNotifications>();
    Engine::PushNotifications::SetInstance(plugin);
    readAllNews = false;
    ASSERT_TRUE(WaitForLogInAndStaticData());
    // The player is prepared by hand instead of through OpenTheHub, which would open the hub
    // itself; here the tap has to do that.
    auto player = AuthenticationManager::LoggedInPlayer();
    player->HintStatus = Vexlings::Game::Battlefield::Tutorial::kTutorialCollections;
    player->PendingNotifications = PendingPlayerNotifications::MarketplaceCredit;
    BaseMenuScene::ChangeScene(Scene::MatchMakingMenu);
    ASSERT_TRUE(Wait([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::MatchMakingMenu) && current.alive() && current->StaticDataReadyTriggered();
    }));
    // The reaction must be registered before the tap is delivered, or the tap would have nothing
    // to set off.
    ASSERT_TRUE(PushNotificationsReceiver::Singleton()->HasReaction(Vexlings::Models::PushNotificationType::RandomMatchInvitation));
    // Reset before the tap, since the tap is what leads to the hub and the queue starts as soon as
    // the hub is ready.
    MainMenuScene::ResetForNewRun();

    Engine::ReceivedNotification tap;
    tap.Id = 41;
    tap.Title = "Rival wants to play";
    tap.UserData = {{"notification_type", "4"}, {"opponent_device_id", "77"}, {"matchmaking_type", "2"}};
    plugin->DeliverTap(tap);
    // Filled inside the wait, at the very check that first finds the hub ready. Reading it later
    // could miss the handling, which ends by itself.
    bool handlingAtQueueStart = false;
    ASSERT_TRUE(Wait([&] {
        auto current = BaseMenuScene::Current();
        if (!(ExecutionFlow::IsActive(Scene::MainMenu) && current.alive() && current->StaticDataReadyTriggered())) return false;
        handlingAtQueueStart = PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications();
        return true;
    })) << "the tap did not lead to the hub";
    EXPECT_TRUE(handlingAtQueueStart) << "the acceptance still holds the tap's handling";
    // Given a long limit because the acceptance holds the handling for a few seconds.
    ASSERT_TRUE(Wait([] { return !PushNotificationsReceiver::IsCurrentlyHandlingPushNotifications(); }, 1200))
        << "the acceptance never ended the tap's handling";
    // The handling is over, so the queue is free to go on; these frames give a step that was not
    // cancelled time to show itself.
    game->RunFrames(120);
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/accept").size(), 1u);
    EXPECT_FALSE(MainMenuScene::AlreadyCheckedForNews()) << "the news step never ran";
    EXPECT_FALSE(NewsPopup::IsCurrentlyInstanced());
    EXPECT_TRUE(StartUpRequests().empty());
    // The credit is still pending, which shows that its step was cancelled and not merely run
    // without a request.
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->PendingNotifications, PendingPlayerNotifications::MarketplaceCredit);
}

// A gem pack paid in the store whose credit never reached the backend (the app stopped) is still
// pending in the store: the first visit of the run has it credited, and confirmed only then.
TEST_F(MainMenuSceneTest, AStorePurchaseLeftPendingIsCreditedByTheServerThenConfirmed) {
    // The local store is switched on through an environment variable, which has to be set before
    // the hub looks at its purchases.
    const std::string enabled = Engine::BuildSettings::EnvironmentVariableName("LocalStoreEnabled");
    ::setenv(enabled.c_str(), "true", 1);
    auto store = std::make_shared<Engine::LocalPurchaseStore>();
    Engine::PurchaseStore::SetInstance(store);
    store->Initialize({"golden_caps_medium"}, [](std::optional<Engine::StoreInitializationFailure>) {});
    // The callbacks do nothing, so nobody passes the purchase on or confirms it. That leaves it
    // pending, just as an app that stopped after payment would.
    store->InitiatePurchase("golden_caps_medium", [](Engine::StorePurchase) {}, [](std::string, bool) {});
    ASSERT_EQ(store->PendingPurchases().size(), 1u);

    // A known starting balance makes the credit measurable: 20 gems before and 320 after mean that
    // the pack added 300, and added it once.
    OpenTheHub(Vexlings::Game::Battlefield::Tutorial::kTutorialCollections, PendingPlayerNotifications::None,
               [](Vexlings::Models::PlayerFull& player) { player.Balance->SetGems(vx::Decimal(20)); });
    ASSERT_TRUE(Wait([] { return BaseMenuScene::Current()->ContentSettled(); }));
    // Exactly one request: a second one for the same purchase would mean a double credit.
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/purchase/iap/googleplay/2/0").size(), 1u);
    EXPECT_TRUE(store->PendingPurchases().empty()) << "confirmed once credited";
    // The gem amount is optional, and a missing one is read as 0 so that the comparison fails
    // plainly.
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Balance->Gems().value_or(vx::Decimal(0)), vx::Decimal(320));
    EXPECT_TRUE(MainMenuScene::AlreadyCreditedStorePurchases());
    EXPECT_TRUE(shownErrors.empty());

    // The store and the variable belong to the whole process, so both are put back for the tests
    // that follow.
    Engine::PurchaseStore::SetInstance(nullptr);
    ::unsetenv(enabled.c_str());
}

// A fortress the player is given is fetched again from the server into the static data, and the
// player's ratings gain an empty one for it.
TEST_F(MainMenuSceneTest, AGivenFortressIsFetchedAgainAndHasItsRatings) {
    OpenTheHub(Vexlings::Game::Battlefield::Tutorial::kTutorialCollections, PendingPlayerNotifications::None);
    // The server hands the player a design of the samples, as a purchase does.
    const std::int32_t id = 9002;
    {
        std::ifstream sample(Vexlings::Testing::SampleDataDirectory() / "FortressFull.json");
        // The development server uses the same state, so it is changed under its lock. The
        // surrounding braces release the lock before the test waits for the server to answer.
        auto lock = backend->State().Lock();
        auto& designs = backend->State().FortressDesigns[AuthenticationManager::LoggedInPlayer()->Id()];
        for (auto fortress : nlohmann::json::parse(sample))
            if (fortress["id"] == id) {
                // The sample belongs to someone else's account, so the owner is rewritten to match
                // the list it is added to.
                fortress["ownerId"] = AuthenticationManager::LoggedInPlayer()->Id();
                designs.push_back(fortress);
            }
    }
    // The design must be absent from the cache at this point; otherwise finding it at the end
    // would not prove that it was fetched.
    ASSERT_EQ(Vexlings::Models::Caching::Cache::Manager().Get<Vexlings::Models::FortressFull>(id, false), nullptr);
    auto& ratings = GameData::Singleton()->PurchasedFortressRatings;
    // Removes any rating left for this id, so the entry found later must come from the reward.
    ratings.erase(id);
    // Forgets the requests made during start-up, so the count of 1 below covers the reward's own
    // fetch.
    backend->Captured().Clear();
    Vexlings::Models::Reward given(Vexlings::Models::RewardType::UnlockedFortress, Vexlings::Models::RewardCause::Purchase, id,
                                   std::nullopt, "");
    // Ownership and the empty rating are in place when this call returns, so they are checked
    // without running a frame. The design itself comes from the server and has to be waited for.
    AuthenticationManager::ConsumeReward(&given);
    const auto& owned = AuthenticationManager::LoggedInPlayer()->UnlockedFortressesIds;
    EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end());
    ASSERT_TRUE(ratings.contains(id));
    EXPECT_EQ(ratings.at(id).FortressId, id);
    // Waits in two stages, first for the request to arrive and then for its answer to reach the
    // cache, so a failure tells which half went wrong.
    ASSERT_TRUE(Wait([&] { return backend->Captured().Requests("POST", "/api/fortressfull/some").size() == 1; }));
    EXPECT_TRUE(Wait([&] { return Vexlings::Models::Caching::Cache::Manager().Get<Vexlings::Models::FortressFull>(id, false) != nullptr; }));
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(MainMenuSceneTest, AnUnfinishedTutorialRunsNoStartUpStep) {
    // This status holds one tutorial collection instead of the full set, which is what marks the
    // tutorial as unfinished.
    OpenTheHub(HintCollections::TutorialFirstMatch, PendingPlayerNotifications::MarketplaceCredit);
    // There is no event to wait for when nothing should happen, so a fixed stretch of 120 frames
    // stands for "never".
    game->RunFrames(120);
    EXPECT_TRUE(StartUpRequests().empty());
    EXPECT_FALSE(BaseMenuScene::Current()->ContentSettled()) << "the scene-ready trigger stays held";
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->PendingNotifications, PendingPlayerNotifications::MarketplaceCredit);
}

// The visit that follows the splash shows a tip of the day, one a local day, once the rest has run.
TEST_F(MainMenuSceneTest, TheVisitAfterTheSplashShowsOneTipOfTheDayADay) {
    struct Row {
        const char* name;
        vx::DateTime lastTip;
        bool shown;
    };
    // The date decides, not the hours passed: a tip from yesterday allows a new one, and one from
    // today does not. MinValue stands for a player who has never had a tip.
    const Row rows[] = {
        {"never shown", vx::DateTime::MinValue, true},
        {"shown yesterday", vx::DateTime::Today().AddDays(-1), true},
        {"shown today", vx::DateTime::Today(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // From the second row on the hub is still open, and the tip belongs to the visit that
        // follows the splash, so the game goes back there first.
        if (ExecutionFlow::IsActive(Scene::MainMenu)) {
            BaseMenuScene::ChangeScene(Scene::QuarnetSplashScreen);
            ASSERT_TRUE(Wait([] { return ExecutionFlow::IsActive(Scene::QuarnetSplashScreen); }));
        }
        MainMenuScene::SetLastTipOfTheDayDate(row.lastTip);
        // Closes a hint left by the row before, which would otherwise be read below as this row's
        // tip.
        Vexlings::Game::Battlefield::GUI::Riruva::Close();
        OpenTheHub(Vexlings::Game::Battlefield::Tutorial::kTutorialCollections, PendingPlayerNotifications::None);
        auto hub = BaseMenuScene::Current();
        ASSERT_TRUE(Wait([&] { return hub->ContentSettled(); }));
        game->RunFrames(5);
        const auto message = Vexlings::Game::Battlefield::GUI::Riruva::CurrentHintMessage();
        const auto& tips = Vexlings::Game::Menu::LoadingTip::Hints();
        // Other hints may use the same advisor, so a message counts as a tip only when it is in
        // the list of tips. No message at all gives false, which the "shown today" row accepts.
        EXPECT_EQ(message && std::find(tips.begin(), tips.end(), *message) != tips.end(), row.shown) << message.value_or("");
        // Showing a tip moves the stored date to today: the "shown yesterday" row ends one day
        // later than it began.
        EXPECT_EQ(MainMenuScene::LastTipOfTheDayDate().Date(), row.shown ? vx::DateTime::Today() : row.lastTip.Date());
    }
}

// The last step counts the crates the player's keys open and pops the icon in with the count.
TEST_F(MainMenuSceneTest, TheCratesIconCountsTheCratesTheKeysOpen) {
    using Vexlings::Models::CrateType;
    struct Row {
        const char* name;
        int keys;
        std::vector<std::pair<CrateType, int>> crates;
        int count;
    };
    // Neither keys nor crates count by themselves: 100 keys without a crate give 0, and so do
    // three crates with too few keys. In the last row the player owns eight crates, but the ten
    // keys open 4.
    const Row rows[] = {
        {"no crates", 100, {}, 0},
        {"only crates the keys do not open", 2, {{CrateType::Iron, 2}, {CrateType::Gold, 1}}, 0},
        {"some of each", 10, {{CrateType::Wood, 2}, {CrateType::Iron, 1}, {CrateType::Bronze, 1}, {CrateType::Gold, 4}}, 4},
    };
    // A player built from nothing, with no crates set, must count as 0. The count is a static
    // function, so this needs no open hub.
    EXPECT_EQ(MainMenuScene::UnlockableCratesCount(Vexlings::Models::PlayerFull()), 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (ExecutionFlow::IsActive(Scene::MainMenu)) {
            BaseMenuScene::ChangeScene(Scene::QuarnetSplashScreen);
            ASSERT_TRUE(Wait([] { return ExecutionFlow::IsActive(Scene::QuarnetSplashScreen); }));
        }
        OpenTheHub(Vexlings::Game::Battlefield::Tutorial::kTutorialCollections, PendingPlayerNotifications::None,
                   [&row](Vexlings::Models::PlayerFull& player) {
                       player.Keys = row.keys;
                       // The crates are optional; this replaces whatever the backend sent with an
                       // empty map, so that the row's crates are the only ones.
                       player.AvailableCrates.emplace();
                       for (const auto& [type, number] : row.crates) (*player.AvailableCrates)[type] = number;
                   });
        auto hub = BaseMenuScene::Current();
        ASSERT_TRUE(Wait([&] { return hub->ContentSettled(); }));
        // The icon grows in after the queue has settled, so its scale is read a little later.
        game->RunFrames(30);
        auto& scene = static_cast<MainMenuScene&>(*hub);
        ASSERT_TRUE(scene._unlockableCratesCount.alive());
        // The scene holds the count text, while the part that pops in is two levels above it.
        const auto icon = scene._unlockableCratesCount->gameObjectPtr()->parent()->parent();
        // An active icon still at a scale near 0 is not visible, so it counts as shown only once
        // it is past half its size.
        const bool shown = icon->activeInHierarchy() && icon->transform().localScale().x > 0.5f;
        EXPECT_EQ(shown, row.count > 0);
        if (row.count > 0) {
            EXPECT_EQ(scene._unlockableCratesCount->text(), std::to_string(row.count));
        }
    }
}

// A link to the hub with a section zooms the island on that section's zone.
TEST_F(MainMenuSceneTest, ALinkToASectionOfTheHubZoomsOnItsZone) {
    OpenTheHub(Vexlings::Game::Battlefield::Tutorial::kTutorialCollections, PendingPlayerNotifications::None);
    ASSERT_TRUE(Vexlings::Game::Menu::Island::IsCurrentlyInstanced());
    // The part after the slash names the section. The hub is already open, so the link has to move
    // the island without a scene change.
    BaseMenuScene::OpenMenu(std::make_shared<Vexlings::Game::Menu::DeepLink>("MainMenu/ranked"));
    ASSERT_TRUE(Wait([] { return Vexlings::Game::Menu::Island::Singleton()->CurrentSection() == Vexlings::Game::Menu::IslandSections::Ranked; }, 200));
    // The link moves the view but does not act like a touch on the zone, so the hub is still the
    // active scene here.
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::MainMenu));
}

// The first arrival of a run shows the logo, which holds touches until it has faded, and only then
// lets the start-up reach its last steps; an arrival from another menu has no logo and free touches.
// Both show the sea behind the island.
TEST_F(MainMenuSceneTest, TheLogoStandsOverTheFirstArrivalOnly) {
    struct Row {
        const char* name;
        Scene from;
        bool logo;
    };
    const Row rows[] = {
        {"from the splash", Scene::QuarnetSplashScreen, true},
        {"from another menu", Scene::Arena, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row finds the game still at the splash and skips this. For the second row the
        // hub is open, and the game leaves it for the arena so that the next arrival comes from
        // there.
        if (ExecutionFlow::IsActive(Scene::MainMenu)) {
            BaseMenuScene::ChangeScene(row.from);
            ASSERT_TRUE(Wait([&] { return ExecutionFlow::IsActive(row.from); }));
        }
        // Both rows go through the same reset in here, so what tells them apart is the scene the
        // hub is reached from.
        OpenTheHub(Vexlings::Game::Battlefield::Tutorial::kTutorialCollections, PendingPlayerNotifications::None);
        auto hub = BaseMenuScene::Current();
        auto& scene = static_cast<MainMenuScene&>(*hub);
        ASSERT_TRUE(scene._canvasBackground.alive());
        EXPECT_EQ(scene._logo.alive(), row.logo);
        // The background image blocks touches by being a raycast target, so it follows the logo in
        // both directions.
        EXPECT_EQ(scene._canvasBackground->raycastTarget(), row.logo) << "touches are held while the logo shows";
        if (row.logo) {
            EXPECT_TRUE(scene._logo->activeSelf());
            EXPECT_FALSE(hub->ContentSettled()) << "the start-up waits for the logo";
        }
        ASSERT_TRUE(Wait([&] { return hub->ContentSettled(); }));
        // The logo object is gone by now, not just inactive, and in the second row it was never
        // there.
        EXPECT_FALSE(scene._logo.alive());
        EXPECT_FALSE(scene._canvasBackground->raycastTarget());
        // Byte values scaled to the 0 to 1 range, so 168 becomes about 0.659. The comparison is
        // for equality.
        const Engine::Color sea{168.0f / 255.0f, 210.0f / 255.0f, 221.0f / 255.0f, 1.0f};
        EXPECT_EQ(Engine::Camera::main()->backgroundColor(), sea);
    }
}

// The first visit after the splash shows the missions marked new, one card each, in a window titled
// by their count, and waits for it to be confirmed; what it showed is no longer new.
TEST_F(MainMenuSceneTest, TheNewMissionsWindowShowsEachNewMissionOnce) {
    using Vexlings::Game::Battlefield::GUI::ModalPopup;
    using Vexlings::Game::Menu::MissionAssignmentPanel;
    struct Row {
        const char* name;
        std::vector<bool> isNew;
        const char* title;
        bool twoMissionMode;
    };
    // Three and two new missions share one wording and four have their own. The two-mission layout
    // goes by the number of new missions, not by the four the player holds.
    const Row rows[] = {
        {"three new", {true, true, true, false}, "You have 3 new missions!", false},
        {"four new", {true, true, true, true}, "You have been assigned 4 new missions", false},
        {"two new", {true, false, false, true}, "You have 2 new missions!", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (ExecutionFlow::IsActive(Scene::MainMenu)) {
            BaseMenuScene::ChangeScene(Scene::QuarnetSplashScreen);
            ASSERT_TRUE(Wait([] { return ExecutionFlow::IsActive(Scene::QuarnetSplashScreen); }));
        }
        OpenTheHub(Vexlings::Game::Battlefield::Tutorial::kTutorialCollections, PendingPlayerNotifications::None,
                   [&row](Vexlings::Models::PlayerFull& player) {
                       // The flags are matched to missions by index, so the player must hold
                       // exactly as many as the row lists, which is four.
                       ASSERT_EQ(player.ActiveMissions.size(), row.isNew.size());
                       for (std::size_t i = 0; i < row.isNew.size(); ++i) player.ActiveMissions[i]->NewlyAssigned = row.isNew[i];
                   });
        ASSERT_TRUE(Wait([] { return ModalPopup::IsVisible(); })) << "the window shows";
        auto* window = ModalPopup::Singleton();
        EXPECT_EQ(window->titleText->text(), row.title);
        // The popup is shared by many kinds of content; the mission panel is found as a component
        // on the object it currently shows.
        auto panel = window->CurrentContent()->gameObjectPtr()->GetComponent<MissionAssignmentPanel>();
        ASSERT_TRUE(panel.alive());
        EXPECT_EQ(panel->TwoMissionMode, row.twoMissionMode);
        const auto player = AuthenticationManager::LoggedInPlayer();
        for (std::size_t i = 0; i < row.isNew.size(); ++i) {
            // Cards keep the place of their mission and do not close up: with {true, false, false,
            // true}, cards 0 and 3 show while 1 and 2 stay hidden.
            EXPECT_EQ(panel->_missions[i]->gameObjectPtr()->activeSelf(), row.isNew[i]) << i;
            if (row.isNew[i]) {
                EXPECT_EQ(panel->_missions[i]->RelatedEntity(), player->ActiveMissions[i]) << i;
            }
            // Checked while the window is still open, so the mark is taken off when the missions
            // are shown and does not wait for the player to confirm.
            EXPECT_FALSE(player->ActiveMissions[i]->NewlyAssigned) << "no longer new on this device";
        }
        EXPECT_FALSE(BaseMenuScene::Current()->ContentSettled()) << "the queue waits for the window";
        // Closing goes through the panel, as confirming would, and this is what lets the start-up
        // queue continue.
        panel->Close();
        ASSERT_TRUE(Wait([] { return BaseMenuScene::Current()->ContentSettled(); })) << "the queue goes on once it is closed";
    }
}

// The hub's mission summary shows the running missions and leaves a card hidden for a completed or
// elapsed one; with none running it is gone.
TEST_F(MainMenuSceneTest, TheMissionSummaryShowsTheRunningMissions) {
    using Vexlings::Game::Menu::MainMenuMissionRecap;
    enum class State { Running, Completed, Elapsed };
    struct Row {
        const char* name;
        std::vector<State> missions;
        // One flag for each of the four cards; an empty list means that the whole summary is gone,
        // which is not the same as four hidden cards.
        std::vector<bool> shown;
    };
    // With three missions the fourth flag is still listed as false, since a card without a mission
    // must be hidden too.
    const Row rows[] = {
        {"all running", {State::Running, State::Running, State::Running, State::Running}, {true, true, true, true}},
        {"one completed, one elapsed", {State::Completed, State::Running, State::Elapsed, State::Running}, {false, true, false, true}},
        {"three missions", {State::Running, State::Running, State::Running}, {true, true, true, false}},
        {"none running", {State::Completed, State::Elapsed, State::Completed, State::Elapsed}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (ExecutionFlow::IsActive(Scene::MainMenu)) {
            BaseMenuScene::ChangeScene(Scene::QuarnetSplashScreen);
            ASSERT_TRUE(Wait([] { return ExecutionFlow::IsActive(Scene::QuarnetSplashScreen); }));
        }
        OpenTheHub(Vexlings::Game::Battlefield::Tutorial::kTutorialCollections, PendingPlayerNotifications::None,
                   [&row](Vexlings::Models::PlayerFull& player) {
                       // Works on a copy of the list, because the loop below still reads the old
                       // one; the player gets the new list once it is complete.
                       auto missions = player.ActiveMissions;
                       missions.resize(row.missions.size());
                       for (std::size_t i = 0; i < row.missions.size(); ++i) {
                           // Copies each mission so that the original objects keep their times and
                           // amounts. The modulo lets a row ask for more missions than the player
                           // holds: with three held, index 3 copies mission 0. The copies are not
                           // marked new, so no new-missions window holds up the queue.
                           auto mission = std::make_shared<Vexlings::Models::Mission>(*player.ActiveMissions[i % player.ActiveMissions.size()]);
                           mission->StartTime = vx::DateTime::UtcNow().AddHours(-2);
                           // With a start two hours ago, a running mission ends in 20 hours and an
                           // elapsed one ended an hour ago.
                           mission->EndTime = vx::DateTime::UtcNow().AddHours(row.missions[i] == State::Elapsed ? -1 : 20);
                           // A mission counts as completed once its amount reaches the unlock
                           // amount, even though its time is still running.
                           mission->SetCurrentAmount(row.missions[i] == State::Completed ? mission->UnlockAmount : 0.0f);
                           missions[i] = mission;
                       }
                       player.ActiveMissions = missions;
                   });
        auto hub = BaseMenuScene::Current();
        ASSERT_TRUE(Wait([&] { return hub->ContentSettled(); }));
        game->RunFrames(40);
        // Gives null when no summary exists, which is how the last row recognises that it is gone.
        auto* recap = MainMenuMissionRecap::Current();
        if (row.shown.empty()) {
            EXPECT_EQ(recap, nullptr) << "no running mission: the summary is gone";
            // There are no cards to look at without a summary, so the checks below are skipped.
            continue;
        }
        ASSERT_NE(recap, nullptr);
        for (std::size_t i = 0; i < row.shown.size(); ++i)
            EXPECT_EQ(recap->_missions[i]->gameObjectPtr()->activeSelf(), row.shown[i]) << i;
    }
}

} // namespace
