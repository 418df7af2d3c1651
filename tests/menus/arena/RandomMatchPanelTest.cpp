// The random-match panel against the development backend and its hub: its title by the kind of
// match, a search of its own that counts the wait against the average (red only past it), shows
// its cancel button after six seconds and stops on it; no panel while a search runs or the player
// plays; the lobby leaving random-match invitations aside while it is open; the panel opened on the
// player's own search when an accepted invitation's inviter found someone else; and a search the
// server refuses closing the panel with a box that says why.

#include "menus/arena/RandomMatchPanel.h"

#include "assets/ResourceManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "lobby/PlayerStatusTracker.h"
#include "lobby/messages/RandomMatchInvitationMessage.h"
#include "runtime/GameScene.h"
#include "tests/support/servers/LobbyTest.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/modal/RandomMatchInvitationPanel.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "tests/support/UiDriver.h"

#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Vexlings::Game::Battlefield::GUI::ModalPopup;
using Vexlings::Game::Menu::RandomMatchPanel;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::MatchmakingType;

class RandomMatchPanelTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        Vexlings::Game::Battlefield::GUI::RandomMatchInvitationPanel::ResetForNewRun();
        LogInGame(account);
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        EnterScene(Scene::MainMenu);
        lobby->InitializeLobby(false);
        ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected(); }));
    }
    // The third seed account plays no match at the backend, so it may search.
    std::size_t account = 2;

    std::size_t Requests(const char* path) const { return backend->Captured().Requests("POST", path).size(); }
    static RandomMatchPanel* Shown() {
        const auto found = Engine::FindObjectsOfType<RandomMatchPanel>(false);
        return found.empty() ? nullptr : found.front().get();
    }
};

// The first seed account plays a match at the backend, which refuses its searches.
class RandomMatchPanelRefusedTest : public RandomMatchPanelTest {
protected:
    RandomMatchPanelRefusedTest() { account = 0; }
};

TEST(RandomMatchPanelTitleTest, TheTitleNamesTheFirstFlagOfTheKind) {
    const std::pair<MatchmakingType, std::optional<std::string>> cases[] = {
        {MatchmakingType::Ranked | MatchmakingType::Warfare, "Ranked match"},
        {MatchmakingType::Arena | MatchmakingType::Brawl | MatchmakingType::Battle, "Quick brawl"},
        {MatchmakingType::Arena | MatchmakingType::Skirmish, "Skirmish"},
        {MatchmakingType::Arena | MatchmakingType::Battle, "Battle"},
        {MatchmakingType::Arena | MatchmakingType::Warfare, "Warfare"},
        {MatchmakingType::Arena, std::nullopt},
    };
    for (const auto& [type, title] : cases) EXPECT_EQ(RandomMatchPanel::TitleFor(type), title) << static_cast<int>(type);
    const std::pair<int, const char*> times[] = {{0, "0:00"}, {30, "0:30"}, {75, "1:15"}, {600, "10:00"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(RandomMatchPanel::MinutesAndSeconds(seconds), text) << seconds;
}

TEST_F(RandomMatchPanelTest, ASearchOfItsOwnCountsTheWaitAndStopsOnCancel) {
    const float openedAt = Engine::Time::unscaledTime();
    RandomMatchPanel* panel = RandomMatchPanel::LookForRandomMatch(MatchmakingType::Ranked | MatchmakingType::Warfare);
    ASSERT_NE(panel, nullptr);
    vx::ObjectRef<RandomMatchPanel> kept(panel);
    EXPECT_EQ(panel->_title->text(), "Ranked match");
    EXPECT_TRUE(RandomMatchPanel::RandomMatchPanelOpen);
    EXPECT_EQ(RandomMatchPanel::LookForRandomMatch(MatchmakingType::Arena | MatchmakingType::Battle), nullptr)
        << "a search already runs";
    ASSERT_TRUE(RunUntilReal([&] { return panel->_averageTime->gameObject()->activeSelf(); })) << "the search never started";
    EXPECT_EQ(Requests("/api/matchmaking/start"), 1u);
    EXPECT_EQ(panel->_averageTime->text(), "0:30");
    EXPECT_TRUE(panel->_elapsedTime->gameObject()->activeSelf());
    EXPECT_FALSE(panel->_cancelButton->gameObject()->activeSelf());

    // Another player's invitation does not interrupt the search on screen.
    const int refusals = game->Log().Count("Cannot show a RandomMatchInvitationPanel");
    lobby->HandleMessageReceived(std::make_shared<Vexlings::Models::Proxy::BinaryMessages::RandomMatchInvitationMessage>(
        42, MatchmakingType::Ranked | MatchmakingType::Warfare, Vexlings::Models::Extensions::Gender::Female));
    game->RunFrames(5);
    EXPECT_EQ(game->Log().Count("Cannot show a RandomMatchInvitationPanel"), refusals) << "the invitation was not even tried";
    EXPECT_EQ(Vexlings::Game::Battlefield::GUI::RandomMatchInvitationPanel::OpenPanel(), nullptr);

    // Against an average of one second, the wait turns red past it, not on it.
    panel->SearchStarted(1);
    ASSERT_TRUE(RunUntilReal([&] { return panel->ElapsedSeconds() == 1; }));
    EXPECT_EQ(panel->_elapsedTime->text(), "0:01");
    EXPECT_NE(panel->_elapsedTime->color(), Engine::Color::red());
    ASSERT_TRUE(RunUntilReal([&] { return panel->ElapsedSeconds() == 2; }));
    EXPECT_EQ(panel->_elapsedTime->color(), Engine::Color::red());

    ASSERT_TRUE(RunUntilReal([&] { return panel->_cancelButton->gameObject()->activeSelf(); }));
    EXPECT_GE(Engine::Time::unscaledTime() - openedAt, RandomMatchPanel::kCancelButtonDelay);
    panel->_cancelButton->onClick().Invoke();
    ASSERT_TRUE(RunUntilReal([&] { return !lobby->Matchmaking().IsLookingForMatch(); })) << "the search never stopped";
    EXPECT_EQ(Requests("/api/matchmaking/stop"), 1u);
    game->RunFrames(2);
    EXPECT_FALSE(ModalPopup::IsVisible());
    EXPECT_FALSE(kept.alive());
    EXPECT_FALSE(RandomMatchPanel::RandomMatchPanelOpen);
}

TEST_F(RandomMatchPanelTest, NoPanelOpensWhileThePlayerPlays) {
    for (const auto presence : {Vexlings::PlayerStatus::Ingame, Vexlings::PlayerStatus::MatchSetup}) {
        SCOPED_TRACE(ToString(presence));
        lobby->PlayerStatus()->SetCurrentStatus(presence);
        EXPECT_EQ(RandomMatchPanel::LookForRandomMatch(MatchmakingType::Arena | MatchmakingType::Battle), nullptr);
        EXPECT_FALSE(ModalPopup::IsVisible());
    }
    EXPECT_EQ(Requests("/api/matchmaking/start"), 0u);
}

TEST_F(RandomMatchPanelTest, AnAcceptedInviterWhoFoundAnotherGivesWayToASearchOfTheirOwn) {
    auto& session = lobby->Matchmaking();
    session.AcceptRandomMatchInvitation(42, MatchmakingType::Arena | MatchmakingType::Battle, nullptr);
    ASSERT_TRUE(RunUntilReal([&] { return Requests("/api/matchmaking/accept") == 1u; }));
    // No match is announced in the five seconds that follow.
    ASSERT_TRUE(RunUntilReal([] { return Shown() != nullptr; })) << "no search of the player's own";
    EXPECT_EQ(Shown()->_title->text(), "Battle");
    EXPECT_EQ(Shown()->_description->text(), "Oops!\nInviting player already found an opponent.\nNow looking for another challenge..");
    ASSERT_TRUE(RunUntilReal([&] { return Requests("/api/matchmaking/start") == 1u; }));
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/start")[0].Body, "33");
    EXPECT_EQ(session.MatchTypeSearched, MatchmakingType::Arena | MatchmakingType::Battle);
}

TEST_F(RandomMatchPanelRefusedTest, ARefusedSearchClosesThePanelAndSaysWhy) {
    ASSERT_NE(RandomMatchPanel::LookForRandomMatch(MatchmakingType::Arena | MatchmakingType::Battle), nullptr);
    ASSERT_TRUE(RunUntilReal([] { return Ostrel::PopupManager::Singleton()->IsVisible(); })) << "no box";
    game->RunFrames(3);
    EXPECT_FALSE(ModalPopup::IsVisible());
    EXPECT_FALSE(RandomMatchPanel::RandomMatchPanelOpen);
    EXPECT_FALSE(lobby->Matchmaking().IsLookingForMatch());
    Vexlings::Testing::UiDriver ui(*game);
    EXPECT_EQ(ui.TextOf("PopupManager/Panel/TitleBar/Title"), "An error has occurred");
    const std::string text = ui.TextOf("PopupManager/Panel/Content/MessageView/Message");
    EXPECT_NE(text.find("Unable to look for random opponents."), std::string::npos) << text;
    EXPECT_NE(text.find("You are already playing a match."), std::string::npos) << text;
}

} // namespace
