/*
 * Checks which notice a turn banner shows, for how long, and what puts it there: direct calls, the
 * own hub connection, the opponent's presence, a resumed match or a vocal message setting. A
 * notice with duration 0 stays until another replaces it, while a positive duration is an end time
 * in seconds that lets later notices of equal priority wait. The base fixture wires a view by
 * hand; the derived one adds an opponent and makes a match with him the current one before it
 * initializes the view. Presence tests then feed dated updates into the opponent and read the
 * view's current notice, queue and light.
 */
#include "menus/players/TrackedPlayerDetailsControl.h"

#include "menus/players/TurnBannerControl.h"
#include "backend/AuthenticationManager.h"
#include "lobby/ChatManager.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerStatusUpdate.h"
#include "tests/support/battle/EmptyBattleScene.h"

#include "engine/core/Clock.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/controls/AppearingToggle.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::Battlefield::GUI::GuiExtensions;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::TrackedPlayerDetailsControl;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::TurnBannerControl;
using Vexlings::Game::IoTHubProxy::ClientStatus;
using Notification = TrackedPlayerDetailsControl::Notification;

// A turn banner with its strip: the queue of a tracked view behind a strip that slides in and out.
class TrackedPlayerDetailsControlTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        MakeView();
    }
    // Wires the toggle and the text before the first frames run. Tests call it again for a fresh
    // view, which re-points the view member, so Initialize() has to follow for the new one. It
    // makes no status light; a test that needs one adds it afterwards.
    void MakeView() {
        auto root = Element("TurnBanner", nullptr, {400, 80});
        view = root->gameObject()->AddComponent<TurnBannerControl>();
        auto strip = Element("Strip", root->gameObjectPtr(), {300, 60});
        view->_toggle = strip->gameObject()->AddComponent<Vexlings::Game::Menu::AppearingToggle>();
        view->_toggle->Direction = Vexlings::Game::Menu::AnimatedToggle::ToggleDirection::Left;
        view->_notificationText = Element("Text", strip->gameObjectPtr(), {280, 50})->gameObject()->AddComponent<Engine::RichText>();
        game->RunFrames(2);
    }
    // A duration of 0 makes an untimed notice, a positive one the seconds it stays.
    static std::shared_ptr<Notification> Make(const std::string& text, float duration, int priority) {
        auto n = std::make_shared<Notification>();
        n->Message = text;
        n->Duration = duration;
        n->Priority = priority;
        return n;
    }
    // The placeholder makes an empty strip fail as a readable text mismatch instead of a null
    // dereference.
    std::string Shown() const {
        return view->CurrentNotification() ? view->CurrentNotification()->Message : std::string("(none)");
    }

    vx::ObjectRef<TurnBannerControl> view;
};

// All four notices share priority 8, so the duration alone decides whether a newcomer takes over
// or waits.
TEST_F(TrackedPlayerDetailsControlTest, AnUntimedNoticeIsReplacedByOneOfEqualPriorityATimedOneIsNot) {
    auto first = Make("first", 0.0f, 8);
    view->ShowNotification(first);
    view->ShowNotification(Make("second", 0.0f, 8));
    EXPECT_EQ(Shown(), "second");
    // The notice on show is itself counted in the queue, so the 1 is "second".
    EXPECT_EQ(view->QueuedNotifications().size(), 1u) << "the first left the queue";

    view->ShowNotification(Make("timed", 2.0f, 8));
    EXPECT_EQ(Shown(), "timed");
    view->ShowNotification(Make("waiting", 0.0f, 8));
    EXPECT_EQ(Shown(), "timed") << "a timed notice is never interrupted";
    // Just past the 2.0 s of the timed notice, at which point the waiting one moves up.
    RunSeconds(2.1);
    EXPECT_EQ(Shown(), "waiting");
    EXPECT_EQ(view->_notificationText->text(), "waiting");
}

TEST_F(TrackedPlayerDetailsControlTest, TheNextPendingNoticeIsTheHighestPriorityTimedBeforeUntimed) {
    struct Row {
        const char* name;
        std::shared_ptr<Notification> a, b;
        std::string expected;
    };
    // In the first row the priorities tie at 5 and the timed notice wins. In the second, 8 beats 5
    // although the 5 is the timed one, so priority is compared before timing.
    const Row rows[] = {
        {"timed then untimed, priority 5", Make("timed 5", 3.0f, 5), Make("untimed 5", 0.0f, 5), "timed 5"},
        {"untimed 8 then timed 5", Make("untimed 8", 0.0f, 8), Make("timed 5", 3.0f, 5), "untimed 8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Disabled first, so that both notices are pending together. On an active view the first
        // would show at once and there would be no choice to test.
        view->gameObject()->SetActive(false);
        view->ShowNotification(row.a);
        view->ShowNotification(row.b);
        EXPECT_FALSE(view->IsNotificationVisible()) << "a disabled view only queues";
        view->gameObject()->SetActive(true);
        EXPECT_EQ(Shown(), row.expected) << "shown when enabled";
        // Takes out both notices, the shown and the pending one, so the next row starts with an
        // empty queue.
        view->HideNotification(row.a);
        view->HideNotification(row.b);
    }
}

TEST_F(TrackedPlayerDetailsControlTest, ANoticeShownWhenTheViewIsDisabledShowsAgainWithANewEnd) {
    view->ShowNotification(Make("timed", 2.0f, 5));
    RunSeconds(1.5);
    view->gameObject()->SetActive(false);
    EXPECT_FALSE(view->IsNotificationVisible());
    // Longer than the 0.5 s the notice had left: an end time that kept running while the view is
    // disabled would have dropped it.
    RunSeconds(3.0);
    view->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "timed");
    RunSeconds(1.5);
    EXPECT_EQ(Shown(), "timed") << "its two seconds start again";
    // Adds up to 2.1 s since the view was enabled again, past the full 2.0 s.
    RunSeconds(0.6);
    EXPECT_FALSE(view->IsNotificationVisible());
}

TEST_F(TrackedPlayerDetailsControlTest, TheOwnHubConnectionIsReportedWithTheStatusTexts) {
    struct Row {
        ClientStatus status;
        std::string text;
        float duration;
        // Empty means the background is not checked for this row.
        std::optional<Engine::Color> background;
    };
    // The order matters: the first three are untimed and so give way to the next of equal
    // priority. The timed "Connection restored" comes last, since it would hold back whatever
    // followed it.
    const Row rows[] = {
        {ClientStatus::Offline, "You are offline", 0.0f, GuiExtensions::RED_LED_COLOR},
        {ClientStatus::Connecting, "Connection problems, reconnecting..", 0.0f, GuiExtensions::ORANGE_LED_COLOR},
        {ClientStatus::Disconnected, "Connection interrupted", 0.0f, GuiExtensions::RED_LED_COLOR},
        {ClientStatus::Connected, "Connection restored", 1.5f, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        view->HandleClientStateChanged(row.status);
        ASSERT_TRUE(view->IsNotificationVisible());
        EXPECT_EQ(Shown(), row.text);
        EXPECT_EQ(view->CurrentNotification()->Duration, row.duration);
        EXPECT_EQ(view->CurrentNotification()->Priority, TrackedPlayerDetailsControl::STATUS_CHANGE_PRIORITY);
        if (row.background) {
            EXPECT_EQ(view->CurrentNotification()->BackgroundColor, row.background);
        }
        EXPECT_EQ(view->QueuedNotifications().size(), 1u) << "each replaces the one before";
    }
    // Past the 1.5 s of the last row; with nothing left waiting, the strip and the queue both end
    // up empty.
    RunSeconds(1.6);
    EXPECT_FALSE(view->IsNotificationVisible()) << "the restored connection is told for 1.5 s";
    EXPECT_TRUE(view->QueuedNotifications().empty());
}

// The opponent's presence, as his view in the selection scenes and in battle tells it.
class RemoteOpponentViewTest : public TrackedPlayerDetailsControlTest {
protected:
    // The current match is set before Initialize(), with a random online opponent as its right
    // player. The first test below expects the view to be of the Remote type from this.
    void SetUp() override {
        TrackedPlayerDetailsControlTest::SetUp();
        opponent = std::make_shared<Vexlings::Models::Player>();
        opponent->SetId(9);
        opponent->SetName("Rival");
        auto record = std::make_shared<Vexlings::Models::Match>();
        record->SetId(kMatch);
        record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineOpponent;
        record->RightPlayer = opponent;
        Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(std::make_shared<Vexlings::Game::ApiProxy::MatchSetup>(record));
        view->Initialize(opponent);
    }
    // The current match setup is static and would otherwise stay for the next test.
    void TearDown() override {
        Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(nullptr);
        TrackedPlayerDetailsControlTest::TearDown();
    }
    // The server's report of the opponent's presence, newer than the one before.
    void Report(Vexlings::PlayerStatus status, Vexlings::ClientAvailability availability, std::optional<std::int32_t> matchId) {
        auto update = std::make_shared<Vexlings::Models::PlayerStatusUpdate>();
        update->PlayerId = opponent->Id();
        update->Status = status;
        update->Availability = availability;
        // Empty when the opponent is in no match, as after leaving for the menu.
        update->MatchId = matchId;
        // The offset shrinks by a millisecond per report, from 10 s back to 9.999 s and so on,
        // which keeps every report newer than the last without waiting for the clock.
        update->LastStatusUpdateUtc = Engine::Clock::UtcNow() - vx::TimeSpan::FromSeconds(stamp);
        stamp -= 0.001;
        opponent->ConsiderStatusUpdate(update, true);
        game->RunFrame();
    }

    // The resumption test uses this number plus one as the id of a different match.
    static constexpr std::int32_t kMatch = 7001;
    std::shared_ptr<Vexlings::Models::Player> opponent;
    double stamp = 10.0;
};

TEST_F(RemoteOpponentViewTest, OutsideBattleOnlyGoingOfflineIsTold) {
    using Vexlings::ClientAvailability;
    using Vexlings::PlayerStatus;
    ASSERT_EQ(view->Type(), Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::OpponentOperator::Remote);
    // Going from set-up to in-game within the same match is the very step that gives "Joined the
    // game" in battle. Here the same two reports must leave the strip empty.
    Report(PlayerStatus::MatchSetup, ClientAvailability::NoIssues, kMatch);
    Report(PlayerStatus::Ingame, ClientAvailability::NoIssues, kMatch);
    EXPECT_FALSE(view->IsNotificationVisible()) << "\"Joined the game\" never shows outside battle";
    Report(PlayerStatus::Offline, ClientAvailability::NoIssues, kMatch);
    ASSERT_TRUE(view->IsNotificationVisible());
    EXPECT_EQ(Shown(), "Offline");
    EXPECT_EQ(view->CurrentNotification()->BackgroundColor, GuiExtensions::RED_LED_COLOR);
    EXPECT_LE(view->CurrentNotification()->Duration, 0.0f) << "until replaced";
    // An untimed notice has no end, so five seconds change nothing.
    RunSeconds(5.0);
    EXPECT_EQ(Shown(), "Offline");
}

TEST_F(RemoteOpponentViewTest, InBattleTheStatusAndAvailabilityRowsApply) {
    using Vexlings::ClientAvailability;
    using Vexlings::PlayerStatus;
    // The battle's scene takes the selection scene's objects with it: the battle banner is its own.
    Vexlings::Testing::LoadEmptyBattleScene(*game);
    MakeView();
    // The new view needs its own binding; the opponent is kept, along with the status he last
    // reported.
    view->Initialize(opponent);
    struct Row {
        const char* name;
        PlayerStatus status;
        ClientAvailability availability;
        std::optional<std::int32_t> matchId;
        std::string text; // empty: nothing new is told
        float duration;
        std::optional<Engine::Color> background;
    };
    // The rows are one continuous story, and each text depends on the row before it. In-game
    // without issues reads "Joined the game" after the set-up but "Back online" after another app.
    // From "offline" on, the availability stays at WatchingVideoAds, so those notices come from
    // the change of status or match alone. The last row is silent because the row before had
    // already taken him out of the match.
    const Row rows[] = {
        {"joins from the set-up", PlayerStatus::Ingame, ClientAvailability::NoIssues, kMatch, "Joined the game", 2.0f, std::nullopt},
        {"switches app", PlayerStatus::Ingame, ClientAvailability::Background, kMatch, "Switched to another app", 0.0f,
         GuiExtensions::ORANGE_LED_COLOR},
        {"back from the other app", PlayerStatus::Ingame, ClientAvailability::NoIssues, kMatch, "Back online", 2.0f, std::nullopt},
        {"connection problems", PlayerStatus::Ingame, ClientAvailability::ConnectionProblem, kMatch, "Connection problems", 0.0f,
         GuiExtensions::ORANGE_LED_COLOR},
        {"watching an ad", PlayerStatus::Ingame, ClientAvailability::WatchingVideoAds, kMatch, "Watching video ad", 0.0f,
         GuiExtensions::ORANGE_LED_COLOR},
        {"offline", PlayerStatus::Offline, ClientAvailability::WatchingVideoAds, kMatch, "Offline", 0.0f, GuiExtensions::RED_LED_COLOR},
        {"back in this match", PlayerStatus::Ingame, ClientAvailability::WatchingVideoAds, kMatch, "Back online", 2.0f, std::nullopt},
        {"left for the menu", PlayerStatus::Menu, ClientAvailability::WatchingVideoAds, std::nullopt, "Opponent has left the game", 0.0f,
         GuiExtensions::RED_LED_COLOR},
        {"watching replays elsewhere", PlayerStatus::WatchingReplay, ClientAvailability::WatchingVideoAds, std::nullopt, "", 0.0f,
         std::nullopt},
    };
    // Gives the first row a status to come from: the opponent is in this match's set-up but not
    // yet playing.
    Report(PlayerStatus::MatchSetup, ClientAvailability::NoIssues, kMatch);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A timed notice is never cut short: each row starts from a clear strip.
        if (view->CurrentNotification()) view->HideNotification(view->CurrentNotification());
        while (!view->QueuedNotifications().empty()) view->HideNotification(view->QueuedNotifications().front());
        // With the strip cleared, whatever is visible after this call comes from this row's
        // report.
        Report(row.status, row.availability, row.matchId);
        if (row.text.empty()) {
            EXPECT_FALSE(view->IsNotificationVisible()) << "neither in this match now nor before";
            continue;
        }
        ASSERT_TRUE(view->IsNotificationVisible());
        EXPECT_EQ(Shown(), row.text);
        EXPECT_EQ(view->CurrentNotification()->Duration, row.duration);
        EXPECT_EQ(view->CurrentNotification()->Priority, TrackedPlayerDetailsControl::STATUS_CHANGE_PRIORITY);
        if (row.background) {
            EXPECT_EQ(view->CurrentNotification()->BackgroundColor, row.background);
        }
    }
}

// The status light of a tracked view shows only where the opponent's status tells something.
TEST_F(RemoteOpponentViewTest, TheLightShowsOnlyAStatusThatDiffersFromTheOwnOrAConnectionIssue) {
    using Vexlings::ClientAvailability;
    using Vexlings::PlayerStatus;
    using Vexlings::Models::OpponentType;
    auto own = std::make_shared<Vexlings::Models::PlayerFull>();
    own->SetId(1);
    auto ownUpdate = std::make_shared<Vexlings::Models::PlayerStatusUpdate>();
    ownUpdate->PlayerId = 1;
    ownUpdate->Status = PlayerStatus::Ingame;
    ownUpdate->LastStatusUpdateUtc = Engine::Clock::UtcNow();
    // The own player is in game, which is the status the opponent's is compared with in the rows
    // below.
    own->ConsiderStatusUpdate(ownUpdate, true);
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(own);
    struct Row {
        const char* name;
        OpponentType kind;
        PlayerStatus status;
        ClientAvailability availability;
        // The first is the container's active state, the second the image's enabled state. They
        // are independent: a lit lamp may sit in a hidden container, and a visible container may
        // hold a lamp that is off.
        bool shown, lit;
    };
    // Equal statuses hide the container, though the lamp in it stays enabled. Offline differs from
    // in-game, so the container shows with the lamp off. Background shows despite equal statuses,
    // because the availability tells of an issue. The last two rows are offline like the second,
    // yet stay hidden because of the kind of opponent.
    const Row rows[] = {
        {"in the same state", OpponentType::RandomOnlineOpponent, PlayerStatus::Ingame, ClientAvailability::NoIssues, false, true},
        {"offline", OpponentType::RandomOnlineOpponent, PlayerStatus::Offline, ClientAvailability::NoIssues, true, false},
        {"in another app", OpponentType::RandomOnlineOpponent, PlayerStatus::Ingame, ClientAvailability::Background, true, true},
        {"the computer", OpponentType::RandomOnlineBot, PlayerStatus::Offline, ClientAvailability::NoIssues, false, false},
        {"on this device", OpponentType::Invalid, PlayerStatus::Offline, ClientAvailability::NoIssues, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto record = std::make_shared<Vexlings::Models::Match>();
        record->SetId(kMatch);
        record->OpponentType = row.kind;
        record->RightPlayer = opponent;
        // The kind of opponent belongs to the match, so each row needs a new current match, and a
        // new view initialized after it.
        Vexlings::Game::ApiProxy::MatchSetup::SetCurrent(std::make_shared<Vexlings::Game::ApiProxy::MatchSetup>(record));
        MakeView();
        auto container = Element("LedContainer", view->gameObjectPtr(), {20, 20});
        // The light has to hang in a container of its own, since it is the parent object that gets
        // hidden.
        view->_ledImage = Element("Led", container->gameObjectPtr(), {16, 16})->gameObject()->AddComponent<Engine::Image>();
        view->Initialize(opponent);
        Report(row.status, row.availability, kMatch);
        // Asks for the light directly, so the checks don't depend on the report alone having
        // refreshed it.
        view->UpdateLedColor(opponent);
        EXPECT_EQ(container->gameObject()->activeSelf(), row.shown);
        EXPECT_EQ(view->_ledImage->enabled(), row.lit);
    }
    // The own connection's light: out of sight once connected, off while offline.
    struct Own {
        ClientStatus status;
        bool shown, lit;
    };
    // Uses the view left over from the last row. Connected hides the container but leaves the lamp
    // enabled; Offline does the reverse. Disconnected is lit, unlike Offline, although both give a
    // notice with a red background.
    for (const Own& row : {Own{ClientStatus::Connecting, true, true}, Own{ClientStatus::Connected, false, true},
                           Own{ClientStatus::Offline, true, false}, Own{ClientStatus::Disconnected, true, true}}) {
        view->HandleClientStateChanged(row.status);
        // The container variable ended with the loop above, so it is reached as the lamp's parent.
        EXPECT_EQ(view->_ledImage->gameObjectPtr()->parent()->activeSelf(), row.shown) << ToString(row.status);
        EXPECT_EQ(view->_ledImage->enabled(), row.lit) << ToString(row.status);
    }
    // The login is set by this test and not by its fixture, whose own TearDown resets the match
    // setup, so the test clears it itself.
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
}

// A resumption of this match tells the opponent is on his way back; another match's tells nothing.
TEST_F(RemoteOpponentViewTest, AResumptionOfThisMatchSaysTheOpponentIsJoining) {
    using Vexlings::Models::Proxy::BinaryMessages::BinaryMessageType;
    using Vexlings::Models::Proxy::BinaryMessages::MatchCreationMessage;
    // Differs from the message below in the match id alone, 7002 against 7001, so the id decides
    // whether the view speaks.
    view->HandleMatchResumed(std::make_shared<MatchCreationMessage>(BinaryMessageType::MatchResumed, kMatch + 1, 9, kMatch + 1));
    EXPECT_FALSE(view->IsNotificationVisible());
    view->HandleMatchResumed(std::make_shared<MatchCreationMessage>(BinaryMessageType::MatchResumed, kMatch, 9, kMatch));
    ASSERT_TRUE(view->IsNotificationVisible());
    // The name comes from the opponent bound to the view, set to "Rival" in SetUp.
    EXPECT_EQ(Shown(), "Rival is joining the game...");
    EXPECT_LE(view->CurrentNotification()->Duration, 0.0f) << "until replaced";
    EXPECT_EQ(view->CurrentNotification()->Priority, TrackedPlayerDetailsControl::STATUS_CHANGE_PRIORITY);
}

// The friend on the other side allows vocal messages: the match's chat hears it from his presence
// and his view says what the chat now allows, briefly and below the status notices.
TEST_F(RemoteOpponentViewTest, TheOpponentsVocalMessageSettingIsToldWhileHeIsInThisMatch) {
    auto* chat = Vexlings::Game::ApiProxy::MatchSetup::Chat();
    ASSERT_NE(chat, nullptr);
    // Set before the first report, so the updates that follow already come from a friend.
    opponent->SetFriendship(Vexlings::Models::FriendshipStatus::Accepted);
    Report(Vexlings::PlayerStatus::Ingame, Vexlings::ClientAvailability::NoIssues, kMatch);
    // Clears the strip of anything the report may have put there, so the notice checked below is
    // the one about vocal messages.
    view->HideNotification(view->CurrentNotification());
    // Copies the last update, so status, availability and match stay as they were and just the
    // vocal setting and the time differ. A change in the others could raise a status notice
    // instead.
    auto update = std::make_shared<Vexlings::Models::PlayerStatusUpdate>(*opponent->LastStatusUpdate());
    update->AreVocalMessagesEnabled = true;
    // One second after the copied time, from about 10 s back to about 9 s back: newer than the
    // last update, yet still in the past.
    update->LastStatusUpdateUtc = update->LastStatusUpdateUtc + vx::TimeSpan::FromSeconds(1.0);
    opponent->ConsiderStatusUpdate(update, true);
    game->RunFrame();
    ASSERT_TRUE(view->IsNotificationVisible());
    // The expected word is taken from the chat itself: the test pins that view and chat agree, not
    // which of the two answers the chat gives.
    EXPECT_EQ(Shown(), std::string("Vocal messages ") + (chat->AreVocalMessagesEnabled() ? "enabled" : "disabled"));
    EXPECT_EQ(view->CurrentNotification()->Duration, 2.0f);
    EXPECT_EQ(view->CurrentNotification()->Priority, 3);
}

} // namespace
