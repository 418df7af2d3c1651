#include "lobby/InvitationsManager.h"

#include "backend/ApiConfig.h"
#include "backend/RestClient.h"
#include "backend/RequestParameters.h"
#include "backend/RequestParametersWithData.h"
#include "data/GameData.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "lobby/LobbyClient.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/messages/FriendshipAcceptedMessage.h"
#include "lobby/messages/InvitationMessage.h"
#include "models/player/Player.h"
#include "models/player/PlayerStatusUpdate.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/MenuHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/extensions/RestExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"

#include "engine/core/Debug.h"

#include <vector>

namespace Vexlings::Models::Proxy {

namespace {

using Game::ApiProxy::ApiConfig;
using Game::ApiProxy::LobbyClient;
using Game::Battlefield::GUI::Callbacks;
using Game::Utils::CallbacksExtensions;
using Game::Utils::InterfaceHooks;
using Game::Utils::MenuHooks;
using BinaryMessages::BinaryMessagesExtensions;
using BinaryMessages::BinaryMessageType;
using BinaryMessages::InvitationMessage;

std::shared_ptr<MatchInvitation> InvitationOf(const InvitationMessage& message) {
    auto invitation = std::make_shared<MatchInvitation>();
    invitation->FriendId = message.PlayerId;
    invitation->Status = message.Status;
    invitation->LastAckTime = message.LastAckTime;
    invitation->MatchType = message.MatchType;
    return invitation;
}

std::string NameOf(const Player& player) { return player.Name().value_or(std::string()); }

// Opens the invitation dialog for the friend; a game without the dialog only says so.
void OpenDialog(std::int32_t friendId, std::shared_ptr<Callbacks<void>> callbacks) {
    if (!MenuHooks::OpenInvitationDialog(friendId, std::move(callbacks)))
        Engine::Debug::LogWarning(vx::Format("No invitation dialog can show player {0}", friendId));
}

} // namespace

InvitationsManager::InvitationsManager(LobbyClient& lobby) : _lobby(lobby) {
    _lobby.Connected.Add(VX_BIND(this, &InvitationsManager::HandleConnected));
    // Invitations, refusals and new friendships open a dialog or a box each: they wait for one
    // another and for a match being found.
    const std::vector<BinaryMessageType> dialogs = {
        BinaryMessageType::MatchFound,            BinaryMessageType::MatchInvitation,
        BinaryMessageType::MatchInvitationDeclined, BinaryMessageType::FriendRequestReceived,
        BinaryMessageType::FriendRequestAccepted,  BinaryMessageType::RandomMatchInvitation,
        BinaryMessageType::MatchResumed};
    _lobby.AddMessageHandler(BinaryMessageType::MatchInvitation, VX_BIND(this, &InvitationsManager::HandleInvitationReceivedMessage),
                             LobbyClient::MenuScenes, dialogs);
    _lobby.AddMessageHandler(BinaryMessageType::MatchInvitationDeclined,
                             VX_BIND(this, &InvitationsManager::HandleInvitationDeclinedMessage), LobbyClient::MenuScenes, dialogs);
    _lobby.AddMessageHandler(BinaryMessageType::FriendRequestAccepted,
                             VX_BIND(this, &InvitationsManager::HandleFriendRequestAcceptedMessage), LobbyClient::MenuScenes, dialogs);
}

InvitationsManager::~InvitationsManager() { _lobby.Connected.Remove(VX_BIND(this, &InvitationsManager::HandleConnected)); }

void InvitationsManager::HandleConnected(bool firstConnection) {
    if (firstConnection) InitializePastInvitations();
}

const MatchInvitation& InvitationsManager::operator[](std::int32_t playerId) const {
    const auto found = _invitations.find(playerId);
    if (found == _invitations.end()) throw vx::IndexOutOfRangeException(vx::Format("No match invitations exist for player {0}.", playerId));
    return *found->second;
}

MatchInvitationStatus InvitationsManager::GetInvitationStatus(std::int32_t playerId) {
    const auto found = _invitations.find(playerId);
    if (found == _invitations.end()) return MatchInvitationStatus::None;
    MatchInvitation& invitation = *found->second;
    if (invitation.Status == MatchInvitationStatus::SelfAck && invitation.CanSendInvitationNow())
        invitation.Status = MatchInvitationStatus::None;
    return invitation.Status;
}

void InvitationsManager::Invite(const std::shared_ptr<Player>& opponent, MatchType matchType, Handler callbacks) {
    try {
        if (!opponent) throw vx::ArgumentNullException("opponent");
        const MatchInvitationStatus status = GetInvitationStatus(opponent->Id());
        std::optional<std::string> refusal;
        if (MenuHooks::InvitationDialogFriend()) {
            refusal = "Cannot invite other players now: we're already dealing with one of your friends";
        } else if (status == MatchInvitationStatus::None) {
            auto invitation = std::make_shared<MatchInvitation>();
            invitation->FriendId = opponent->Id();
            invitation->MatchType = matchType;
            invitation->LastAckTime = vx::DateTime::UtcNow();
            invitation->Status = MatchInvitationStatus::None;
            _invitations[opponent->Id()] = std::move(invitation);
            OpenDialog(opponent->Id(), callbacks);
        } else if (status == MatchInvitationStatus::FriendReject) {
            refusal = vx::Format("{0} already declined your invite recently: let's wait for {1} invitation", NameOf(*opponent),
                                 opponent->HisHer());
        } else if (status == MatchInvitationStatus::SelfAck) {
            refusal = vx::Format("You already invited {0}: let's wait for an answer", NameOf(*opponent));
        } else {
            OpenDialog(opponent->Id(), callbacks);
        }
        if (refusal) {
            Engine::Debug::LogWarning(*refusal);
            throw Exceptions::UnallowedOperationException(*refusal, *refusal);
        }
    } catch (...) {
        if (callbacks) {
            callbacks->OnStart();
            callbacks->OnFailure(std::string(), std::current_exception());
        }
        throw;
    }
}

void InvitationsManager::AnswerToInvitation(bool accepted, std::int32_t playerId, MatchType matchType, Handler callbacks) {
    using Game::ApiProxy::RequestParametersWithData;
    try {
        std::shared_ptr<RequestParametersWithData> request;
        if (accepted) {
            MatchInvitation invitation;
            invitation.FriendId = playerId;
            invitation.MatchType = matchType;
            request = std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchInvitationSend(), invitation);
        } else {
            request = std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchInvitationDecline(), playerId);
        }
        auto answered = CallbacksExtensions::WrapNew<InvitationPtr>(callbacks);
        answered->AddSuccessWithResultHandler([this](InvitationPtr invitation) {
            if (!invitation) return;
            Store(invitation);
            Game::Utils::ExtensionMethods::SafeInvoke(InvitationUpdated, invitation);
        });
        Game::Utils::ExtensionMethods::CallAsync<InvitationPtr>(std::move(request), std::move(answered));
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        if (callbacks) {
            callbacks->OnStart();
            callbacks->OnFailure("Unable to send the invitation", std::current_exception());
        }
    }
}

void InvitationsManager::Store(InvitationPtr invitation) { _invitations[invitation->FriendId] = std::move(invitation); }

void InvitationsManager::HandleInvitationReceived(std::shared_ptr<InvitationMessage> invitationMessage, Handler callbacks) {
    if (callbacks) callbacks->OnStart();
    auto invitation = InvitationOf(*invitationMessage);
    Store(invitation);
    Game::Utils::ExtensionMethods::SafeInvoke(InvitationUpdated, invitation);
    if ((invitation->Status == MatchInvitationStatus::FriendAck || invitation->Status == MatchInvitationStatus::FriendReject) &&
        !MenuHooks::InvitationDialogFriend())
        OpenDialog(invitation->FriendId, nullptr);
    if (callbacks) callbacks->OnSuccess();
}

void InvitationsManager::HandleDeclinedInvite(std::shared_ptr<InvitationMessage> invitationMessage) {
    const std::int32_t friendId = invitationMessage->PlayerId;
    InvitationPtr invitation;
    if (const auto found = _invitations.find(friendId); found != _invitations.end()) {
        invitation = found->second;
    } else {
        invitation = InvitationOf(*invitationMessage);
        Store(invitation);
    }
    invitation->Status = MatchInvitationStatus::FriendReject;
    // A friend the device has not met in this run is named neutrally rather than not at all.
    const auto opponent = Game::Data::GameData::GetOpponent(friendId);
    const std::string name = opponent && opponent->Name() ? *opponent->Name() : std::string("Your friend");
    const auto shown = MenuHooks::InvitationDialogFriend();
    if (shown && *shown != friendId) {
        InterfaceHooks::MessageBox box;
        box.Title = "Invitation declined";
        box.Text = vx::Format("{0} has declined your invitation for a match.", name);
        InterfaceHooks::ShowMessageBoxDisplay(std::move(box));
    } else if (!shown) {
        OpenDialog(friendId, nullptr);
    }
    Game::Utils::ExtensionMethods::SafeInvoke(InvitationUpdated, invitation);
}

void InvitationsManager::SetInvitationAsExpired(std::int32_t playerId) {
    const auto found = _invitations.find(playerId);
    if (found == _invitations.end()) {
        Engine::Debug::LogWarning(vx::Format("Unable to find invitation for '{0}' to set as expired", playerId));
        return;
    }
    found->second->LastAckTime = vx::DateTime::Today().AddDays(-7);
}

void InvitationsManager::InitializePastInvitations() {
    auto loaded = std::make_shared<Callbacks<std::vector<InvitationPtr>>>();
    loaded->AddSuccessWithResultHandler([this](std::vector<InvitationPtr> invitations) {
        for (const InvitationPtr& invitation : invitations) {
            if (!invitation) break;
            const auto found = _invitations.find(invitation->FriendId);
            if (found != _invitations.end() && found->second->LastAckTime > invitation->LastAckTime) continue;
            Store(invitation);
        }
    });
    Game::Utils::ExtensionMethods::CallAsync<std::vector<InvitationPtr>>(
        std::make_shared<Game::ApiProxy::RequestParameters>(ApiConfig::Urls::MatchInvitationGetPending()), std::move(loaded));
}

void InvitationsManager::HandleInvitationReceivedMessage(MessagePtr message, Handler callbacks) {
    Engine::Debug::Log("HandleInvitationReceivedMessage");
    HandleInvitationReceived(BinaryMessagesExtensions::CastMessage<InvitationMessage>(message), std::move(callbacks));
}

void InvitationsManager::HandleInvitationDeclinedMessage(MessagePtr message, Handler /*callbacks*/) {
    Engine::Debug::Log("HandleInvitationDeclinedMessage");
    HandleDeclinedInvite(BinaryMessagesExtensions::CastMessage<InvitationMessage>(message));
}

void InvitationsManager::HandleFriendRequestAcceptedMessage(MessagePtr message, Handler callbacks) {
    Engine::Debug::Log("HandleFriendRequestAcceptedMessage");
    const auto accepted = BinaryMessagesExtensions::CastMessage<BinaryMessages::FriendshipAcceptedMessage>(message);
    const std::shared_ptr<PlayerStatusUpdate> update = accepted->Status;
    // A new friend this device has not met yet is fetched, cache first: the delivery is already
    // accepted, and a lookup in the cache alone would lose the news.
    Game::Data::GameData::Singleton()->Opponents().Get(
        update->PlayerId, callbacks, [update, callbacks](std::shared_ptr<Player> player) {
            if (!player) return;
            player->SetFriendship(FriendshipStatus::Accepted);
            player->ConsiderStatusUpdate(update, true);
            InterfaceHooks::MessageBox box;
            box.Title = "New friendship";
            box.Text = vx::Format("{0} has accepted your friend request!", NameOf(*player));
            // The box holds the message until it is answered.
            if (callbacks) callbacks->OnStart();
            box.OnAnswer = [callbacks](InterfaceHooks::BoxAnswer) {
                if (callbacks) callbacks->OnSuccess();
            };
            if (!InterfaceHooks::ShowMessageBoxDisplay(std::move(box)) && callbacks) callbacks->OnSuccess();
        });
}

} // namespace Vexlings::Models::Proxy
