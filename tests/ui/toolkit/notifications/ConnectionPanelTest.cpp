#include "ui/toolkit/notifications/ConnectionPanel.h"

#include "data/GameData.h"
#include "lobby/LobbyClient.h"
#include "models/json/Json.h"
#include "models/player/Player.h"
#include "models/player/PlayerStatusUpdate.h"
#include "models/player/PlayerFull.h"
#include "backend/AuthenticationManager.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/DeepLink.h"
#include "runtime/MatchMakingMenuSections.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/events/SafeInvoke.h"
#include "engine/core/scene/SceneManager.h"
#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "base/errors/Exception.h"
#include "engine/core/Clock.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "engine/ui/text/RichTextMarkup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::Battlefield::GUI::ConnectionPanel;
using Vexlings::Game::Data::GameData;
using Vexlings::ClientAvailability;
using Vexlings::Models::FriendshipStatus;
using Vexlings::Models::Player;
using Vexlings::PlayerStatus;
using Vexlings::Models::PlayerStatusUpdate;
using Vexlings::Models::Extensions::ParseJson;
using Source = ConnectionPanel::NotificationSource;
using Type = ConnectionPanel::NotificationType;
using Notification = ConnectionPanel::Notification;

// The strip of a menu scene with a lobby client, and friends in the cache of other players.
class ConnectionPanelTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        LobbyClient::Singleton();
        GameData::Singleton();
        auto strip = Element("ConnectionPanel");
        text = strip->gameObject()->AddComponent<Engine::RichText>();
        panel = strip->gameObject()->AddComponent<ConnectionPanel>();
        panel->notificationText = text;
        game->RunFrame();
    }
    void TearDown() override {
        Player::FriendStatusChanged.Clear();
        ToolkitTestScene::TearDown();
    }
    std::shared_ptr<Player> Friend(int id, const std::string& name) {
        auto player = ParseJson<std::shared_ptr<Player>>(R"({"Id":)" + std::to_string(id) + R"(,"Name":")" + name + "\"}");
        player->SetFriendship(FriendshipStatus::Accepted);
        EXPECT_EQ(GameData::GetOpponent(id), player);
        return player;
    }
    // The friend's status as the server reports it, `secondsLate` after it changed.
    void Report(Player& player, PlayerStatus status, ClientAvailability availability, double secondsLate = 0.0) {
        auto update = std::make_shared<PlayerStatusUpdate>();
        update->PlayerId = player.Id();
        update->Status = status;
        update->Availability = availability;
        update->LastStatusUpdateUtc = Engine::Clock::UtcNow() - vx::TimeSpan::FromSeconds(secondsLate + stamp);
        stamp -= 0.001;
        player.ConsiderStatusUpdate(update, true);
        game->RunFrame();
    }
    std::string Shown() const { return Engine::RichTextMarkup::StripTags(text->text()); }
    bool RunUntilShown(const std::string& message) {
        return game->RunUntil([&] { return panel->CurrentNotification() && Shown() == message; }, 400);
    }
    bool RunUntilEmpty() {
        return game->RunUntil([&] { return !panel->CurrentNotification() && panel->QueuedNotifications() == 0; }, 400);
    }

    vx::ObjectRef<Engine::RichText> text;
    vx::ObjectRef<ConnectionPanel> panel;
    double stamp = 0.0;
};

// A friend who comes to the menus is announced by name, as typed: markup in a name shows literally.
// News that comes late, about a busy friend or twice while waiting is shown once or not at all.
TEST_F(ConnectionPanelTest, AnnouncesAvailableFriendsWithTheirNamesAsTyped) {
    auto mallory = Friend(7, "<b>Mal</b><color=red>lory");
    auto bob = Friend(8, "Bob");

    Report(*bob, PlayerStatus::Menu, ClientAvailability::NoIssues, 20.0);
    Report(*bob, PlayerStatus::Ingame, ClientAvailability::NoIssues);
    EXPECT_EQ(panel->QueuedNotifications(), 0u);
    EXPECT_TRUE(game->Log().Contains("Handling friend status change: Bob is now Ingame (NoIssues)"));

    Report(*mallory, PlayerStatus::Menu, ClientAvailability::Background);
    Report(*mallory, PlayerStatus::Menu, ClientAvailability::NoIssues);
    Report(*mallory, PlayerStatus::Ingame, ClientAvailability::NoIssues);
    Report(*mallory, PlayerStatus::Menu, ClientAvailability::NoIssues);
    EXPECT_EQ(panel->QueuedNotifications(), 1u);
    ASSERT_TRUE(RunUntilShown("<b>Mal</b><color=red>lory is available"));
    ASSERT_TRUE(RunUntilEmpty());
    EXPECT_EQ(panel->QueuedNotifications(), 0u);

    // News of a friend who left before it could show is dropped, as is one of a player no longer known.
    Report(*bob, PlayerStatus::Menu, ClientAvailability::NoIssues);
    Report(*bob, PlayerStatus::Ingame, ClientAvailability::NoIssues);
    auto stranger = std::make_shared<Player>();
    stranger->SetId(9);
    stranger->SetName(std::string("Stranger"));
    stranger->SetFriendship(FriendshipStatus::Accepted);
    Report(*stranger, PlayerStatus::Menu, ClientAvailability::NoIssues);
    EXPECT_EQ(panel->QueuedNotifications(), 2u);
    game->RunFrames(30);
    EXPECT_EQ(panel->CurrentNotification(), nullptr);
    EXPECT_EQ(panel->QueuedNotifications(), 0u);
    EXPECT_TRUE(game->Log().Contains("Cannot find player specified in this notification (Id: 9)"));
}

// The queue shows the highest priority first (the earliest among equals), each one for its duration,
// one after the other; exclusion drops or replaces waiting notifications of the same kind.
TEST_F(ConnectionPanelTest, ShowsQueuedNotificationsByPriority) {
    panel->DisplayNotification("first", Type::FriendAvailable, 0.5f, 5);
    panel->DisplayNotification("second", Type::FriendAvailable, 0.5f, 5);
    panel->DisplayNotification("urgent", Type::FriendAvailable, 0.5f, 9);
    auto kept = std::make_shared<Notification>("kept", Type::FriendAvailable, Notification::Action{},
                                               Notification::Predicate{}, ConnectionPanel::MutualExclusionMode::Discard, 3);
    auto discarded = std::make_shared<Notification>(*kept);
    discarded->Message = "discarded";
    panel->DisplayNotification(kept);
    panel->DisplayNotification(discarded);
    EXPECT_EQ(panel->QueuedNotifications(), 4u);

    // Each one slides in, stays its duration and slides out before the next comes in.
    std::vector<std::pair<std::string, float>> shown;
    const Notification* last = nullptr;
    ASSERT_TRUE(game->RunUntil(
        [&] {
            const Notification* current = panel->CurrentNotification();
            if (current && current != last) shown.emplace_back(Shown(), Engine::Time::time());
            last = current;
            return !current && panel->QueuedNotifications() == 0;
        },
        1000));
    ASSERT_EQ(shown.size(), 4u);
    const char* order[] = {"urgent", "first", "second", "kept"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, order[i]);
        if (i > 0) {
            EXPECT_GE(shown[i].second - shown[i - 1].second, 0.5f);
        }
    }
}

// Scenes choose the sources the strip takes: one that takes only the opponent's news hides it and
// hears nothing of friends. A failing click action is logged and the strip goes on.
TEST_F(ConnectionPanelTest, ScenesChooseWhatTheStripTakes) {
    auto bob = Friend(8, "Bob");
    struct Case {
        Source Accepted;
        bool Shown;
        std::size_t Queued;
    };
    const Case cases[] = {{Source::Opponent, false, 0u}, {Source::None, false, 0u}, {Source::Friends, true, 1u}, {Source::All, true, 1u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Accepted));
        ConnectionPanel::SetAcceptedNotifications(c.Accepted);
        Report(*bob, PlayerStatus::Ingame, ClientAvailability::NoIssues);
        Report(*bob, PlayerStatus::Menu, ClientAvailability::NoIssues);
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.Shown);
        EXPECT_EQ(panel->QueuedNotifications() + (panel->CurrentNotification() ? 1u : 0u), c.Queued);
        ASSERT_TRUE(RunUntilEmpty());
    }

    int clicks = 0;
    panel->DisplayNotification(std::make_shared<Notification>(
        "broken", Type::FriendAvailable, [&](const Notification&) {
            ++clicks;
            throw vx::InvalidOperationException("broken action");
        }));
    ASSERT_TRUE(RunUntilShown("broken"));
    panel->OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(game->Log().Contains("broken action"));
    EXPECT_TRUE(RunUntilEmpty());
}

// The match-making scene as far as deep links go: it records the links it is given.
class FriendsScene final : public Engine::ComponentBase<FriendsScene, Vexlings::Game::Menu::BaseMenuScene> {
public:
    static inline std::vector<std::string> opened;
    bool RequiresLobbyConnection() const override { return false; }

protected:
    void ProcessDeepLink(Vexlings::Game::Menu::DeepLink& link) override {
        using Vexlings::Game::Menu::MatchMakingMenuSections;
        opened.push_back(vx::EnumToString(link.GetNextUnparsedSection<MatchMakingMenuSections>()) + " " +
                         std::to_string(link.EntityId().value_or(-1)));
    }
};

// A tap on a friend's notification opens the friends section of the match making at that friend:
// the scene loads and opens the link once its data is ready, and, once it is open, a later tap
// opens the section again there.
TEST_F(ConnectionPanelTest, ATapOnAFriendsNewsOpensTheFriendsSectionAtThatFriend) {
    using Vexlings::Game::ApiProxy::AuthenticationManager;
    FriendsScene::opened.clear();
    Engine::SceneManager::RegisterScene("MatchMakingMenu", [](Engine::Scene) {
        Engine::SceneObject::Create("Controller")->AddComponent<FriendsScene>();
    });
    auto player = std::make_shared<Vexlings::Models::PlayerFull>();
    player->SetId(1);
    player->ExperiencePoints = Player::LevelToXp(60);
    AuthenticationManager::SetLoggedInPlayer(player);
    GameData::Singleton()->SetStaticDataStatus(Vexlings::Game::Data::LoadingStatus::FullyLoaded);
    auto bob = Friend(8, "Bob");

    const auto tapOnBob = [&] {
        Report(*bob, PlayerStatus::Ingame, ClientAvailability::NoIssues);
        Report(*bob, PlayerStatus::Menu, ClientAvailability::NoIssues);
        ASSERT_TRUE(RunUntilShown("Bob is available"));
        panel->OnClick();
    };
    tapOnBob();
    EXPECT_TRUE(game->Log().Contains("Trying to open deep link: MatchMakingMenu/Friends/8"));
    ASSERT_TRUE(game->RunUntil([] { return Vexlings::Game::Utils::ExecutionFlow::IsActive(Vexlings::Game::Utils::Scene::MatchMakingMenu); }, 200));
    game->RunFrames(2);
    Vexlings::Game::Utils::ExtensionMethods::SafeInvoke(GameData::Singleton()->StaticDataLoaded);
    EXPECT_EQ(FriendsScene::opened, std::vector<std::string>{"Friends 8"});

    tapOnBob();
    EXPECT_EQ(FriendsScene::opened, (std::vector<std::string>{"Friends 8", "Friends 8"}));
    AuthenticationManager::SetLoggedInPlayer(nullptr);
}

// Once a notification has slid out, the next one comes in at the next update, not at once.
TEST_F(ConnectionPanelTest, TheNextNotificationComesInAtTheNextUpdate) {
    panel->DisplayNotification("first", Type::FriendAvailable, 0.1f, 5);
    panel->DisplayNotification("second", Type::FriendAvailable, 0.1f, 5);
    ASSERT_TRUE(RunUntilShown("first"));
    ASSERT_TRUE(game->RunUntil([&] { return !panel->CurrentNotification(); }, 400)) << "the first one leaves";
    EXPECT_EQ(panel->QueuedNotifications(), 1u) << "the second one waits for the next update";
    EXPECT_TRUE(RunUntilShown("second"));
}

} // namespace
