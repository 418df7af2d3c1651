/*
 * Checks the window that invites a player to a random match, from the lobby message to the accept
 * request the backend receives. The fixture logs a player in, enters a menu scene and hands
 * invitations straight to the lobby client's message handler. The tests then press the panel's
 * buttons and look at its texts and icons, the captured requests, the log and the matchmaking
 * state. Rejections are remembered between invitations, so the order of steps within a test
 * matters.
 */
#include "ui/toolkit/modal/RandomMatchInvitationPanel.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "lobby/messages/RandomMatchInvitationMessage.h"
#include "models/player/PlayerFull.h"
#include "models/ranking/RankedStatus.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/UiDriver.h"
#include "tests/support/servers/BackendTest.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/modal/ModalPopup.h"

#include "engine/core/Clock.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using GUI::ModalPopup;
using GUI::RandomMatchInvitationPanel;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::MatchmakingType;
using Vexlings::Models::Extensions::Gender;
using Vexlings::Models::Proxy::BinaryMessages::RandomMatchInvitationMessage;

constexpr const char* kAcceptPath = "/api/matchmaking/accept";

// A logged-in player in a menu scene, whose lobby receives invitations to random matches.
class RandomMatchInvitationPanelTest : public Vexlings::Testing::BackendTest {
protected:
    // The base set-up comes first, because the driver needs its game and the login needs its
    // backend account. The scenes are registered empty, just so that they can be loaded by name.
    void SetUp() override {
        BackendTest::SetUp();
        // The panel keeps static state, so it is reset before and after each test to stop one test
        // from affecting another.
        RandomMatchInvitationPanel::ResetForNewRun();
        ui = std::make_unique<Vexlings::Testing::UiDriver>(*game);
        for (const char* scene : {"MainMenu", "Arena"}) Engine::SceneManager::RegisterScene(scene, [](Engine::Scene) {});
        EnterScene(Scene::MainMenu);
        const auto& account = backend->Account(0);
        AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(account.UserName, account.Password, nullptr);
        // Login completes some time after the call, so the tests may not start until it is
        // reported.
        ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    }
    void TearDown() override {
        RandomMatchInvitationPanel::ResetForNewRun();
        // The driver was built on the game, so it is released before the base class tears down.
        ui.reset();
        BackendTest::TearDown();
    }
    // Waits until the scene counts as active, since the panel treats the arena scene differently.
    // A failed assertion here leaves only this helper, not the calling test.
    void EnterScene(Scene scene) {
        Engine::SceneManager::LoadScene(ToString(scene));
        ASSERT_TRUE(RunUntil([scene] { return ExecutionFlow::IsActive(scene); }, 10));
    }
    // The invitation as the lobby's dispatcher hands it on.
    void Invite(MatchmakingType type, Gender gender = Gender::Female, int device = 42) {
        // The message goes directly to the handler, so no lobby connection has to deliver it.
        LobbyClient::Singleton()->HandleMessageReceived(std::make_shared<RandomMatchInvitationMessage>(device, type, gender));
        // The window pops in before its buttons can be pressed.
        game->RunFrames(30);
    }
    // Null when no invitation is open, which is how the tests tell that one was ignored or closed.
    static RandomMatchInvitationPanel* Open() { return RandomMatchInvitationPanel::OpenPanel(); }
    std::size_t Accepts() const { return backend->Captured().Requests("POST", kAcceptPath).size(); }

    std::unique_ptr<Vexlings::Testing::UiDriver> ui;
};

// The invitation names its mode and speaks of the inviter; accepting tells the server and the
// window closes once the match has had its time to be announced.
TEST_F(RandomMatchInvitationPanelTest, AnAcceptedInvitationReachesTheServer) {
    // The type is a set of flags: Arena gives the kind and Brawl the mode, and the title is taken
    // from the mode. The default gender is female, hence "her" in the description.
    Invite(MatchmakingType::Arena | MatchmakingType::Brawl);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(ModalPopup::IsVisible());
    EXPECT_EQ(Open()->title->text(), "Up for a quick brawl?");
    EXPECT_EQ(Open()->description->text(), "A player looking for an opponent invites you: will you take her on?");
    EXPECT_EQ(Open()->modeImage->sprite(), ResourceManager::GetGameModeIcon(Vexlings::Models::MatchType::Brawl));

    ui->Click(*Open()->acceptButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Accepts() == 1u; }));
    const std::string body = backend->Captured().Requests("POST", kAcceptPath)[0].Body;
    // 42 is the default device of Invite, so the request must carry the inviter's device from the
    // message. The type goes out as one number for both flags.
    EXPECT_NE(body.find("\"InvitingDeviceId\":42"), std::string::npos) << body;
    EXPECT_NE(body.find("\"MatchType\":9"), std::string::npos) << body;
    EXPECT_EQ(LobbyClient::Singleton()->Matchmaking().MatchTypeSearched, MatchmakingType::Arena | MatchmakingType::Brawl);
    EXPECT_NE(Open(), nullptr) << "the window waits for the announced match";
    // The wait is long because the window stays for a while after accepting; it must then close by
    // itself, as no match is announced here.
    EXPECT_TRUE(RunUntil([] { return Open() == nullptr && !ModalPopup::IsVisible(); }, 900));
    EXPECT_FALSE(LobbyClient::Singleton()->Matchmaking().IsLookingForMatch()) << "no match came: the search ends";
    EXPECT_TRUE(shownErrors.empty());
}

// A rejection silences invitations of its kind for five minutes of real time, except in the arena
// scene; the other kind keeps its own silence; nothing shows over another window.
TEST_F(RandomMatchInvitationPanelTest, ARejectionSilencesItsKindForFiveMinutes) {
    Invite(MatchmakingType::Arena | MatchmakingType::Warfare);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->title->text(), "Up for a warfare?");
    ui->Click(*Open()->rejectButton->gameObject());
    game->RunFrame();
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(Accepts(), 0u);

    // The mode differs from the rejected one, yet the invitation is ignored: the silence covers
    // the whole Arena kind, not just Warfare.
    Invite(MatchmakingType::Arena | MatchmakingType::Skirmish);
    EXPECT_EQ(Open(), nullptr);
    // Hardly a frame has passed since the rejection, so the age is written as 0.0 minutes.
    EXPECT_TRUE(game->Log().Contains("Ignoring random Arena match request, since last one has been rejected 0.0 minutes ago"));

    auto player = AuthenticationManager::LoggedInPlayer();
    // The ranked invitation shows the player's own rank icon, so the player needs a ranked status
    // first; Silver is what the icon check expects.
    player->CurrentRankedStatus = std::make_shared<Vexlings::Models::RankedStatus>();
    player->CurrentRankedStatus->SetRank(Vexlings::Models::Rank::Silver);
    Invite(MatchmakingType::Ranked | MatchmakingType::Battle, Gender::Male);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->title->text(), "Up for a ranked match?");
    EXPECT_EQ(Open()->modeImage->sprite(), ResourceManager::GetRankIcon(Vexlings::Models::Rank::Silver, false));
    // The ranked window is still open, so this one is dropped with a log line instead of replacing
    // it.
    Invite(MatchmakingType::Ranked | MatchmakingType::Battle);
    EXPECT_TRUE(game->Log().Contains("Cannot show a RandomMatchInvitationPanel when another ModalPopup is already open"));
    // Closes the window from code; the frame that follows lets it go before the next check or
    // invitation.
    RandomMatchInvitationPanel::Hide();
    game->RunFrame();
    EXPECT_EQ(Open(), nullptr);

    EnterScene(Scene::Arena);
    Invite(MatchmakingType::Arena | MatchmakingType::Skirmish);
    ASSERT_NE(Open(), nullptr) << "the arena scene takes invitations whatever was rejected";
    RandomMatchInvitationPanel::Hide();
    game->RunFrame();

    // A kind that is both names itself as its icon shows it: the arena's mode.
    Invite(MatchmakingType::Arena | MatchmakingType::Ranked | MatchmakingType::Skirmish, Gender::Male, 43);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Open()->title->text(), "Up for a skirmish?");
    EXPECT_EQ(Open()->modeImage->sprite(), ResourceManager::GetGameModeIcon(Vexlings::Models::MatchType::Skirmish));
    RandomMatchInvitationPanel::Hide();
    game->RunFrame();

    // Back to the menu first, because the arena scene would accept the invitation anyway and prove
    // nothing about the time.
    EnterScene(Scene::MainMenu);
    // Five minutes are 300 s, so 301 s lands just past the end of the silence without a real wait.
    Engine::Clock::AdvanceRealtime(301.0);
    Invite(MatchmakingType::Arena | MatchmakingType::Skirmish);
    EXPECT_NE(Open(), nullptr) << "five minutes later";
}

} // namespace
