// The friend-match invitation dialog against the development backend and its hub: the road of an
// own invitation through the friend's answers and the player's mode presses (each step's state,
// title and buttons, the acceptance sent by itself once when both agree), and the "Cancel" button
// that waits 10 real seconds while the friend in the menus should answer, then closes the dialog
// without telling the server.

#include "menus/matchmaking/FriendMatchInvitationGump.h"

#include "lobby/InvitationsManager.h"
#include "menus/friends/FriendControl.h"
#include "menus/players/PlayerBannerControl.h"
#include "lobby/LobbyClient.h"
#include "lobby/messages/InvitationMessage.h"
#include "models/match/MatchInvitation.h"
#include "models/player/Player.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/LobbyTest.h"
#include "tools/devserver/state/ServerState.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "utils/prefs/Prefs.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::Menu::FriendMatchInvitationGump;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::MatchInvitationStatus;
using Vexlings::Models::MatchType;
using Gump = FriendMatchInvitationGump::InvitationGumpStatus;
using Vexlings::Game::Utils::PrefEnum;
using Vexlings::Game::Utils::Prefs;

class FriendMatchInvitationGumpTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        me = backend->Account(0).PlayerId;
        her = backend->Account(1).PlayerId;
        {
            auto lock = backend->State().Lock();
            (*backend->State().PlayerOf(me))["Friends"] = nlohmann::json::array({{{"Id", her}}});
            (*backend->State().PlayerOf(her))["Friends"] = nlohmann::json::array({{{"Id", me}}});
        }
        LogInGame();
        EnterScene(Scene::MainMenu);
        lobby->InitializeLobby(false);
        ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected(); }));
    }
    // The player's own invitation to her, then the dialog for her as the manager opens it, with
    // her presence as given.
    void InviteHer(Vexlings::PlayerStatus presence) {
        auto sent = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<>>();
        lobby->InvitationsManager().AnswerToInvitation(true, her, MatchType::Battle, sent);
        ASSERT_TRUE(RunUntilReal([&] { return sent->IsEnded() && !sent->HasFailed(); }));
        auto player = std::make_shared<Vexlings::Models::Player>();
        player->SetId(her);
        player->SetName("Veteran");
        player->Gender = Vexlings::Models::Extensions::Gender::Female;
        player->ManuallySetStatus(presence, Vexlings::ClientAvailability::NoIssues);
        FriendMatchInvitationGump::Show(player, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Dialog() != nullptr; }, 60));
    }
    // Her answer as the lobby hands it over.
    void SheAnswers(MatchInvitationStatus status, MatchType mode, int who = 0) {
        lobby->InvitationsManager().HandleInvitationReceived(
            std::make_shared<Messages::InvitationMessage>(Messages::BinaryMessageType::MatchInvitation, who ? who : her, vx::DateTime::UtcNow(),
                                                          status, Vexlings::ClientType::Undefined, mode),
            nullptr);
    }
    std::size_t Sent(const char* path) { return backend->Captured().Requests("POST", path).size(); }
    static FriendMatchInvitationGump* Dialog() { return FriendMatchInvitationGump::CurrentInstance(); }
    static std::string Label(const vx::ObjectRef<Vexlings::Game::Battlefield::GUI::VexlingsButton>& button) {
        return button->gameObject()->activeSelf() ? button->Label->text() : std::string("(hidden)");
    }

    int me = 0, her = 0;
};

// Each step of an own invitation: what happens, then the dialog's state, title, confirm and decline
// labels and selected mode.
TEST_F(FriendMatchInvitationGumpTest, AnInvitationFollowsTheAnswersAndAcceptsByItselfOnce) {
    InviteHer(Vexlings::PlayerStatus::Ingame);
    // Both players' banners, and her presence light.
    EXPECT_EQ(Dialog()->_localPlayerBanner->RelatedEntity()->Id(), me);
    EXPECT_EQ(Dialog()->_friendBanner->RelatedEntity()->Id(), her);
    EXPECT_EQ(Dialog()->_friendLed->RelatedEntity()->Id(), her);
    Prefs::Set(PrefEnum::Friends_LastGameMode, MatchType::Battle);
    const std::size_t before = Sent("/api/matchinvitation/send");
    struct Step {
        const char* Name;
        std::function<void()> Act;
        Gump State;
        const char* Title;
        const char* Confirm;
        const char* Decline;
        MatchType Mode;
    };
    const Step steps[] = {
        {"opened on the own invitation", [] {}, Gump::InitiatedLocally, "Send an invitation", "Invite", "Cancel", MatchType::Battle},
        {"confirmed while she plays elsewhere", [] { Dialog()->Confirm(nullptr); }, Gump::AnsweredAndNotAwaiting, "Invitation sent", "Ok",
         "(hidden)", MatchType::Battle},
        {"another friend's news", [&] { SheAnswers(MatchInvitationStatus::FriendAck, MatchType::Brawl, 4242); }, Gump::AnsweredAndNotAwaiting,
         "Invitation sent", "Ok", "(hidden)", MatchType::Battle},
        {"she proposes a skirmish", [&] { SheAnswers(MatchInvitationStatus::FriendAck, MatchType::Skirmish); }, Gump::ChangedRemotely,
         "Game mode changed", "Accept", "Decline", MatchType::Skirmish},
        {"the selected mode pressed again", [] { Dialog()->HandleGameModeSelectorPressed(MatchType::Skirmish); }, Gump::ChangedRemotely,
         "Game mode changed", "Accept", "Decline", MatchType::Skirmish},
        {"the player picks warfare", [] { Dialog()->HandleGameModeSelectorPressed(MatchType::Warfare); }, Gump::ChangedLocally,
         "Game mode changed", "Propose", "Decline", MatchType::Warfare},
        {"proposed", [] { Dialog()->Confirm(nullptr); }, Gump::AnsweredAndNotAwaiting, "Invitation sent", "Ok", "(hidden)", MatchType::Warfare},
        {"she agrees on warfare", [&] { SheAnswers(MatchInvitationStatus::FriendAck, MatchType::Warfare); }, Gump::FullyMatched,
         "Invitation accepted", "(hidden)", "Cancel", MatchType::Warfare},
        {"the server's echo of the acceptance", [&] { SheAnswers(MatchInvitationStatus::FriendAck, MatchType::Warfare); }, Gump::FullyMatched,
         "Invitation accepted", "(hidden)", "Cancel", MatchType::Warfare},
    };
    std::size_t confirms = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Act();
        if (std::string(step.Name).rfind("confirmed", 0) == 0 || std::string(step.Name) == "proposed") ++confirms;
        ASSERT_TRUE(RunUntilReal([&] { return Dialog() && Dialog()->Status() == step.State; }, 3000)) << static_cast<int>(Dialog()->Status());
        EXPECT_EQ(Dialog()->TitleText(), step.Title);
        EXPECT_EQ(Label(Dialog()->_confirmButton), step.Confirm);
        EXPECT_EQ(Label(Dialog()->_declineButton), step.Decline);
        EXPECT_EQ(Dialog()->SelectedMatchType(), step.Mode);
    }
    EXPECT_EQ(Prefs::Get(PrefEnum::Friends_LastGameMode, MatchType::Invalid), MatchType::Warfare) << "the player's own pick is kept";
    ASSERT_TRUE(RunUntilReal([&] { return Sent("/api/matchinvitation/send") == before + confirms + 1; }));
    RunUntilReal([] { return false; }, 300);
    EXPECT_EQ(Sent("/api/matchinvitation/send"), before + confirms + 1) << "the two confirmations and one acceptance sent by itself";
    EXPECT_EQ(Dialog()->MainText(), "A new <style=EM>Warfare</style> against <style=EM>Veteran</style> is about to start: get ready!");
}

// Waiting for her answer while she is in the menus, "Cancel" takes no press for 10 real seconds,
// then closes the dialog and tells the server nothing.
TEST_F(FriendMatchInvitationGumpTest, TheCancelButtonWaitsTenSecondsThenClosesWithoutTellingTheServer) {
    InviteHer(Vexlings::PlayerStatus::Menu);
    Dialog()->Confirm(nullptr);
    ASSERT_TRUE(RunUntilReal([] { return Dialog()->Status() == Gump::AnsweredAndWaiting; }));
    EXPECT_EQ(Dialog()->TitleText(), "Waiting for answer");
    EXPECT_EQ(Dialog()->MainText(), "Let's wait for <style=EM>Veteran</style> to accept your invitation to play a <style=EM>Battle</style>...");
    auto& cancel = *Dialog()->_declineButton;
    EXPECT_EQ(cancel.Label->text(), "Cancel");
    // Seconds of real time since the wait began (frames move the clock too), and whether the
    // button takes a press then.
    const double start = Engine::Time::realtimeSinceStartupAsDouble();
    struct Moment {
        double Since;
        bool Interactable;
    };
    for (const Moment& m : {Moment{1.0, false}, {5.0, false}, {9.8, false}, {10.1, true}}) {
        Engine::Clock::AdvanceRealtime(start + m.Since - Engine::Time::realtimeSinceStartupAsDouble());
        game->RunFrames(1);
        EXPECT_EQ(cancel.interactable(), m.Interactable) << "after " << m.Since << " s";
    }
    const std::size_t declines = Sent("/api/matchinvitation/decline");
    Dialog()->Decline(&cancel);
    ASSERT_TRUE(RunUntil([] { return !FriendMatchInvitationGump::FriendBeingShown(); }, 120)) << "the dialog closes";
    game->RunFrames(30);
    EXPECT_EQ(Sent("/api/matchinvitation/decline"), declines) << "nothing to decline: the server is not told";
}

} // namespace
