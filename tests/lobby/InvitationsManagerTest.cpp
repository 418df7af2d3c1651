// The invitations manager and its dialog against the development backend, its hub and two friends
// who answer through the backend's own routes: the texts that refuse an invitation, the dialog's
// road from invitation to decline or match, the acceptance sent once when both agree, and the news
// of friends the device has not met yet (a new friendship, a refusal).

#include "lobby/InvitationsManager.h"

#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "lobby/LobbyClient.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/messages/FriendshipAcceptedMessage.h"
#include "lobby/messages/InvitationMessage.h"
#include "menus/matchmaking/FriendMatchInvitationGump.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "tests/support/servers/LobbyTest.h"
#include "tools/devserver/security/Secrets.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::ModalPopup;
using Vexlings::Game::Menu::FriendMatchInvitationGump;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::MatchInvitationStatus;
using Vexlings::Models::MatchType;
using Gump = FriendMatchInvitationGump::InvitationGumpStatus;

class InvitationsManagerTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        me = backend->Account(0).PlayerId;
        her = backend->Account(1).PlayerId;
        him = backend->Account(2).PlayerId;
        {
            // Friends of each other, she a woman, he a man.
            auto lock = backend->State().Lock();
            auto& state = backend->State();
            (*state.PlayerOf(me))["Friends"] = nlohmann::json::array({{{"Id", her}}, {{"Id", him}}});
            (*state.PlayerOf(her))["Friends"] = nlohmann::json::array({{{"Id", me}}});
            (*state.PlayerOf(him))["Friends"] = nlohmann::json::array({{{"Id", me}}});
            (*state.PlayerOf(her))["Gender"] = 2;
            (*state.PlayerOf(him))["Gender"] = 1;
        }
        herToken = TokenOf(1);
        hisToken = TokenOf(2);
        LogInGame();
        EnterScene(Scene::MainMenu);
        lobby->InitializeLobby(false);
        ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected(); }));
    }

    // A friend's log-in on a device of its own, as the backend answers it.
    std::string TokenOf(std::size_t account) {
        const auto& seed = backend->Account(account);
        Vexlings::DevServer::IncomingRequest request{
            "POST", "/api/token", "",
            {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Device-Guid", "256|friend-" + seed.UserName}},
            "grant_type=password&username=" + Vexlings::DevServer::UrlEncode(seed.UserName) +
                "&password=" + Vexlings::DevServer::UrlEncode(seed.Password) + "&client_id=256&client_secret=" +
                Vexlings::DevServer::UrlEncode(backend->Server().Options().ClientSecret)};
        const auto answer = backend->Server().Answer(request);
        return nlohmann::json::parse(answer.Body)["access_token"].get<std::string>();
    }
    // What a friend does, through the backend's routes.
    int FriendSays(const std::string& token, const std::string& path, const std::string& body) {
        Vexlings::DevServer::IncomingRequest request{"POST", path, "", {{"Authorization", "Bearer " + token}}, body};
        return backend->Server().Answer(request).Status;
    }
    std::string Invitation(int friendId, MatchType mode) {
        return R"({"FriendId":)" + std::to_string(friendId) + R"(,"MatchType":)" + std::to_string(static_cast<int>(mode)) + "}";
    }

    std::shared_ptr<Vexlings::Models::Player> Friend(int id) {
        std::shared_ptr<Vexlings::Models::Player> found;
        auto fetched = std::make_shared<Callbacks<std::shared_ptr<Vexlings::Models::Player>>>();
        fetched->AddSuccessWithResultHandler([&found](std::shared_ptr<Vexlings::Models::Player> player) { found = player; });
        Vexlings::Game::Data::GameData::GetFriend(id, fetched);
        EXPECT_TRUE(RunUntil([&] { return fetched->IsEnded(); }));
        return found;
    }
    Vexlings::Models::Proxy::InvitationsManager& Manager() { return lobby->InvitationsManager(); }
    FriendMatchInvitationGump* Dialog() { return FriendMatchInvitationGump::CurrentInstance(); }
    bool DialogShows(int friendId) { return FriendMatchInvitationGump::FriendBeingShown() == friendId; }
    bool WaitForDialog(int friendId) { return RunUntilReal([&] { return DialogShows(friendId); }); }
    void CloseDialog() {
        Dialog()->Close();
        ASSERT_TRUE(RunUntil([] { return !FriendMatchInvitationGump::FriendBeingShown(); }, 120));
    }
    // The refusal an invitation meets now, or none when the dialog opens.
    std::optional<std::string> Refusal(int friendId) {
        auto callbacks = std::make_shared<Callbacks<>>();
        std::optional<std::string> shown;
        callbacks->AddFailureHandler(Callbacks<>::FailureAction::FromCallable("refused", [](std::string, std::exception_ptr) {}), true);
        try {
            Manager().Invite(Friend(friendId), MatchType::Battle, callbacks);
        } catch (const Vexlings::Exceptions::UnallowedOperationException& refused) {
            shown = refused.UserMessage().value_or("");
            EXPECT_TRUE(callbacks->HasFailed());
        }
        return shown;
    }
    // The invitations and acceptances this device sent (the friends' own go by the same route).
    std::size_t MySends() {
        std::size_t sent = 0;
        for (const auto& request : backend->Captured().Requests("POST", "/api/matchinvitation/send"))
            if (request.Header("Authorization") != "Bearer " + herToken && request.Header("Authorization") != "Bearer " + hisToken) ++sent;
        return sent;
    }

    int me = 0, her = 0, him = 0;
    std::string herToken, hisToken;
};

// The road of invitations with two friends, each refusal with its text: a friend's invitation
// opens the dialog, which refuses any other invitation while open; declined, it closes; an own
// invitation waits for an answer for an hour; a friend's refusal names the friend and the
// friend's pronoun.
TEST_F(InvitationsManagerTest, InvitationsAreRefusedWithTheTextOfTheFriendsState) {
    ASSERT_EQ(FriendSays(herToken, "/api/matchinvitation/send", Invitation(me, MatchType::Skirmish)), 200);
    ASSERT_TRUE(WaitForDialog(her));
    EXPECT_EQ(Dialog()->Status(), Gump::InitiatedRemotely);
    EXPECT_EQ(Dialog()->TitleText(), "Want to play?");
    const std::string herName = Friend(her)->Name().value_or("");
    const std::string hisName = Friend(him)->Name().value_or("");
    EXPECT_EQ(Dialog()->MainText(), "<style=EM>" + herName + "</style> has invited you to play a <style=EM>Skirmish</style>: you can "
                                    "change the game mode or join her right away!");
    EXPECT_EQ(Dialog()->SelectedMatchType(), MatchType::Skirmish);

    struct Case {
        const char* Name;
        std::function<void()> Before;
        int Friend;
        std::optional<std::string> Refusal;
    };
    const Case cases[] = {
        {"while the dialog shows another friend", [] {}, him,
         "Cannot invite other players now: we're already dealing with one of your friends"},
        {"once declined, a new invitation", [&] {
             Dialog()->Decline(nullptr);
             ASSERT_TRUE(RunUntil([] { return !FriendMatchInvitationGump::FriendBeingShown(); }));
             EXPECT_EQ(Manager().GetInvitationStatus(her), MatchInvitationStatus::SelfReject);
         },
         him, std::nullopt},
        {"invited a moment ago", [&] {
             EXPECT_EQ(Dialog()->Status(), Gump::InitiatedLocally);
             EXPECT_EQ(Dialog()->TitleText(), "Send an invitation");
             Dialog()->Confirm(nullptr);
             ASSERT_TRUE(RunUntil([&] { return Dialog()->Status() == Gump::AnsweredAndNotAwaiting; }));
             EXPECT_EQ(Dialog()->TitleText(), "Invitation sent");
             Dialog()->Confirm(nullptr);
             ASSERT_TRUE(RunUntil([] { return !FriendMatchInvitationGump::FriendBeingShown(); }));
             Engine::Clock::AdvanceRealtime(30 * 60.0);
         },
         him, "You already invited " + hisName + ": let's wait for an answer"},
        {"invited 61 minutes ago", [&] { Engine::Clock::AdvanceRealtime(31 * 60.0); }, him, std::nullopt},
        {"declined by him", [&] {
             CloseDialog();
             ASSERT_EQ(FriendSays(hisToken, "/api/matchinvitation/decline", std::to_string(me)), 200);
             ASSERT_TRUE(WaitForDialog(him));
             EXPECT_EQ(Dialog()->Status(), Gump::Declined);
             EXPECT_EQ(Dialog()->MainText(), "<style=EM>" + hisName + "</style> has declined your proposal to play together right now.");
             CloseDialog();
         },
         him, hisName + " already declined your invite recently: let's wait for his invitation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Before();
        EXPECT_EQ(Refusal(c.Friend), c.Refusal);
        if (!c.Refusal) {
            EXPECT_TRUE(WaitForDialog(c.Friend));
        }
    }
    EXPECT_THROW(Manager()[4242], vx::IndexOutOfRangeException);
    EXPECT_EQ(Manager().GetInvitationStatus(4242), MatchInvitationStatus::None);
}

// Both agree on the mode: the dialog reaches the matched state and sends the acceptance by itself,
// once; the server's answer to it, an acknowledgement of the friend again, sends nothing more.
TEST_F(InvitationsManagerTest, TheAcceptanceGoesOutOnceWhenBothAgree) {
    Manager().Invite(Friend(her), MatchType::Battle, nullptr);
    ASSERT_TRUE(WaitForDialog(her));
    Dialog()->Confirm(nullptr);
    ASSERT_TRUE(RunUntil([&] { return MySends() == 1 && Dialog()->Status() == Gump::AnsweredAndNotAwaiting; }));
    ASSERT_EQ(FriendSays(herToken, "/api/matchinvitation/send", Invitation(me, MatchType::Battle)), 200);
    ASSERT_TRUE(RunUntilReal([&] { return Dialog() && Dialog()->Status() == Gump::FullyMatched; }));
    EXPECT_EQ(Dialog()->TitleText(), "Invitation accepted");
    RunUntilReal([] { return false; }, 300);
    EXPECT_EQ(MySends(), 2u) << "the invitation, then one acceptance";
    // The matched invitation no longer waits: a new one may go at once.
    EXPECT_TRUE(Manager()[her].CanSendInvitationNow());
}

// The news of friends this device has not met yet: a friendship accepted by a player out of the
// cache fetches the player and tells of it; a refusal from one is told with a neutral name.
TEST_F(InvitationsManagerTest, NewsOfUncachedFriendsIsToldNotLost) {
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_EQ(Vexlings::Game::Data::GameData::GetOpponent(him), nullptr);
    auto accepted = std::make_shared<Messages::FriendshipAcceptedMessage>(him, Vexlings::PlayerStatus::Menu,
                                                                           Vexlings::ClientAvailability::NoIssues, 0, false, std::nullopt);
    const auto bytes = Messages::BinaryMessagesExtensions::ToBytes(accepted.get());
    backend->Hub().Deliver(AuthenticationManager::DeviceId(), std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(RunUntilReal([&] { return popups->CurrentContent() != nullptr; }));
    auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
    ASSERT_NE(box, nullptr);
    const auto player = Vexlings::Game::Data::GameData::GetOpponent(him);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(box->Title, "New friendship");
    EXPECT_EQ(box->Text, player->Name().value_or("") + " has accepted your friend request!");
    EXPECT_EQ(player->Friendship(), Vexlings::Models::FriendshipStatus::Accepted);
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    ASSERT_TRUE(RunUntil([&] { return popups->CurrentContent() == nullptr; }, 120));

    // A refusal from a player this device does not know, while the dialog shows a friend.
    ASSERT_EQ(FriendSays(herToken, "/api/matchinvitation/send", Invitation(me, MatchType::Brawl)), 200);
    ASSERT_TRUE(WaitForDialog(her));
    auto declined = std::make_shared<Messages::InvitationMessage>(Messages::BinaryMessageType::MatchInvitationDeclined, 987654,
                                                                  vx::DateTime::UtcNow(), MatchInvitationStatus::FriendReject,
                                                                  Vexlings::ClientType::Undefined, MatchType::Battle);
    Manager().HandleDeclinedInvite(declined);
    ASSERT_TRUE(RunUntil([&] { return popups->CurrentContent() != nullptr; }, 120));
    box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title, "Invitation declined");
    EXPECT_EQ(box->Text, "Your friend has declined your invitation for a match.");
    EXPECT_EQ(Manager().GetInvitationStatus(987654), MatchInvitationStatus::FriendReject);
    EXPECT_TRUE(DialogShows(her)) << "the dialog stays with its friend";
}

} // namespace
