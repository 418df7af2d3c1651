// The lobby's own handlers of the server's menu and match messages, registered once when the lobby
// client wakes: presence changes, the match-making handshake and found matches, the end of the
// set-up, aborted and resumed matches, server errors, maintenance checks, pings and resyncs.

#include "lobby/LobbyClient.h"

#include "lobby/MatchSetup.h"
#include "lobby/MatchmakingSession.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/hub/IoTCommunicationException.h"
#include "lobby/messages/AckMessage.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "lobby/messages/PlayerStatusChangeMessage.h"
#include "lobby/messages/RunningMatchRelatedMessage.h"
#include "lobby/messages/StringMessage.h"

#include "data/GameData.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "models/player/Player.h"
#include "models/player/PlayerStatusUpdate.h"
#include "runtime/BattleHooks.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "utils/settings/RemoteConfig.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Game::ApiProxy {

namespace {
using Models::Proxy::BinaryMessages::BinaryMessagesExtensions;
using Models::Proxy::BinaryMessages::BinaryMessageType;
using Utils::CallbacksExtensions;
using Utils::InterfaceHooks;
using Utils::Scene;
using Callbacks = Battlefield::GUI::Callbacks<void>;

constexpr Scene kSelectionScenes = Scene::RaceSkinSelection | Scene::FortressSelection | Scene::WeaponsSelection;
// Every scene the dispatcher knows.
constexpr Scene kAllScenes = Scene::All;
} // namespace

// The fourth argument picks the overload. With `true`, a message is not taken while another of its
// own type is handled; with `dialogs`, not while one of the listed types is; with `false`, no
// other message holds it back.
void LobbyClient::AssignBasicMessageHandlers() {
    // Messages that open a dialog or start a match wait for each other.
    const std::vector<BinaryMessageType> dialogs = {
        BinaryMessageType::MatchFound,           BinaryMessageType::MatchInvitation,
        BinaryMessageType::MatchInvitationDeclined, BinaryMessageType::FriendRequestReceived,
        BinaryMessageType::FriendRequestAccepted, BinaryMessageType::RandomMatchInvitation,
        BinaryMessageType::MatchResumed};
    const auto all = MessageFilteringChecks::All;
    // One at a time, because the handler may still be fetching the player when it returns: a
    // second change of the same player is not begun before the first has ended.
    AddMessageHandler(BinaryMessageType::PlayerStatusChange, VX_BIND(this, &LobbyClient::HandlePlayerStatusChangedMessage),
                      kAllScenes, true, all);
    // A found match never waits for the dialogs; they wait for it.
    AddMessageHandler(BinaryMessageType::MatchFound, VX_BIND(this, &LobbyClient::HandleMatchFoundMessage),
                      MenuScenes | Scene::Battlefield, false, all);
    // The friend match invitations (received and declined) are registered by the invitations manager.
    AddMessageHandler(BinaryMessageType::RandomMatchInvitation,
                      VX_BIND(this, &LobbyClient::HandleRandomMatchInvitationMessage), MenuScenes, dialogs, all);
    // Acknowledgements wait for the dialogs without being one: they never hold each other back.
    AddMessageHandler(BinaryMessageType::MatchmakingAck, VX_BIND(this, &LobbyClient::HandleMatchmakingAckMessage), MenuScenes,
                      dialogs, all);
    AddMessageHandler(BinaryMessageType::MatchConfigurationFinished,
                      VX_BIND(this, &LobbyClient::HandleMatchConfigurationFinishedMessage), kSelectionScenes, true, all);
    AddMessageHandler(BinaryMessageType::MatchAborted, VX_BIND(this, &LobbyClient::HandleMatchAbortedMessage), kSelectionScenes,
                      true, all);
    AddMessageHandler(BinaryMessageType::Error, VX_BIND(this, &LobbyClient::HandleErrorMessage), kAllScenes, true, all);
    // MatchResumed is itself in the list, so a second resumed match is not offered while the box
    // for the first is still open.
    AddMessageHandler(BinaryMessageType::MatchResumed, VX_BIND(this, &LobbyClient::HandleMatchResumedMessage), kAllScenes,
                      dialogs, all);
    AddMessageHandler(BinaryMessageType::CheckForServerMaintenance,
                      VX_BIND(this, &LobbyClient::HandleCheckForServerMaintenanceMessage), kAllScenes, true, all);
    // Pings count as handled in the battle, and do nothing.
    AddMessageHandler(BinaryMessageType::PingOpponent, VX_BIND(this, &LobbyClient::HandlePingOpponentMessage), Scene::Battlefield,
                      true, all);
    // The opponent's surrender is the battle controller's own handler.
    AddMessageHandler(BinaryMessageType::NeedToResync, VX_BIND(this, &LobbyClient::HandleNeedToResyncMessage), Scene::Battlefield,
                      true, all);
}

// The message names the player by id, so the player is fetched first and the success handler then
// passes the new status on. The fetch reports through callbacks wrapped around the message's own,
// which ties the end of the message to the end of the fetch.
void LobbyClient::HandlePlayerStatusChangedMessage(MessagePtr message, std::shared_ptr<Callbacks> callbacks) {
    using Models::Proxy::BinaryMessages::PlayerStatusChangeMessage;
    const auto change = BinaryMessagesExtensions::CastMessage<PlayerStatusChangeMessage>(message);
    if (!change->Status) return;
    auto update = change->Status;
    auto fetched = CallbacksExtensions::WrapNew<std::shared_ptr<Models::Player>>(callbacks);
    // Added before Get is called, so a player that is already at hand cannot be delivered too
    // early. A fetch that yields no player changes nothing.
    fetched->AddSuccessWithResultHandler([update](std::shared_ptr<Models::Player> player) {
        if (player) player->ConsiderStatusUpdate(update, true);
    });
    Data::GameData::Singleton()->Opponents().Get(update->PlayerId, fetched);
}

void LobbyClient::HandleMatchFoundMessage(MessagePtr message, std::shared_ptr<Callbacks> callbacks) {
    using Models::Proxy::BinaryMessages::MatchCreationMessage;
    Engine::Debug::Log("HandleMatchFoundMessage", this);
    Engine::Debug::Log(vx::Format("{0}", message->MessageType()), this);
    // The session receives the callbacks too, so it decides how long this message holds back the
    // dialogs that wait for MatchFound.
    Matchmaking().HandleNewMatch(BinaryMessagesExtensions::CastMessage<MatchCreationMessage>(message), std::move(callbacks));
}

void LobbyClient::HandleMatchmakingAckMessage(MessagePtr message, std::shared_ptr<Callbacks> callbacks) {
    using Models::Proxy::BinaryMessages::AckMessage;
    Engine::Debug::Log("HandleMatchmakingAckMessage", this);
    const auto ack = BinaryMessagesExtensions::CastMessage<AckMessage>(message);
    Matchmaking().ProcessAckRequest(ack->HandshakeId, ack->MatchType, std::move(callbacks));
}

// Moves from the selection scenes into the battle. The scene is requested within the call itself,
// so the callbacks stay unused and a failure leaves as an exception.
void LobbyClient::HandleMatchConfigurationFinishedMessage(MessagePtr message, std::shared_ptr<Callbacks> /*callbacks*/) {
    using Models::Proxy::BinaryMessages::RunningMatchRelatedMessage;
    try {
        const std::int32_t id = BinaryMessagesExtensions::CastMessage<RunningMatchRelatedMessage>(message)->MatchId();
        // Refuses a message for another match: while match 41 is being configured, 41 passes and
        // 42 throws. The check comes first, so a refused message leaves the cache and the scene
        // untouched.
        MatchSetup::ThrowExceptionIfAnotherOneIsBeingPlayed(id);
        // A repeated message finds the battle already active and stops here, before it could load
        // the scene a second time.
        if (Utils::ExecutionFlow::IsActive(Scene::Battlefield)) return;
        // The cached record may date from before the set-up was finished; dropping it keeps later
        // readers from getting the old one.
        Data::GameData::Singleton()->Matches().InvalidateEntry(id);
        // The check above lets any id through while nothing is being played, so a missing set-up
        // needs a test of its own.
        if (!MatchSetup::Current())
            throw vx::InvalidOperationException(
                vx::Format("Server wanted to start a new match ({0}) but there is no MatchSetup configured", id));
        Utils::ExecutionFlow::Load(Scene::Battlefield, false);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
        throw;
    }
}

void LobbyClient::HandleMatchAbortedMessage(MessagePtr /*message*/, std::shared_ptr<Callbacks> callbacks) {
    // The box holds the message until it is answered.
    CallbacksExtensions::Start(callbacks);
    InterfaceHooks::MessageBox box;
    box.Text = "Oh noes!\nYour opponent just aborted this match.";
    box.Title = "Match aborted";
    box.ProceedText = "Damn, ok";
    // The box has a single button, so the answer is not looked at. The set-up is not cleared here:
    // once the main menu is active, the scene-change hook of MatchSetup drops it.
    box.OnAnswer = [callbacks](InterfaceHooks::BoxAnswer) {
        CallbacksExtensions::Succeed(callbacks);
        Utils::ExecutionFlow::Load(Scene::MainMenu, false);
    };
    // No box means no answer will come; unless it is ended here, the message would go on counting
    // as handled and hold back later MatchAborted messages.
    if (!InterfaceHooks::ShowMessageBoxDisplay(std::move(box))) CallbacksExtensions::Succeed(callbacks);
}

// Turns the server's text into a failed callback, so the error reaches whatever listens on the
// callbacks instead of being thrown at the dispatcher. A message without content gives an
// exception with an empty text.
void LobbyClient::HandleErrorMessage(MessagePtr message, std::shared_ptr<Callbacks> callbacks) {
    using Models::Proxy::BinaryMessages::StringMessage;
    const auto error = BinaryMessagesExtensions::CastMessage<StringMessage>(message);
    CallbacksExtensions::Start(callbacks);
    CallbacksExtensions::Fail(callbacks, "An error has been received from server",
                              std::make_exception_ptr(IoTCommunicationException(error->Content.value_or(""), nullptr)));
}

void LobbyClient::HandleMatchResumedMessage(MessagePtr message, std::shared_ptr<Callbacks> callbacks) {
    using Models::Proxy::BinaryMessages::MatchCreationMessage;
    Engine::Debug::Log("HandleMatchResumedMessage", this);
    const MatchSetupStatus status = MatchSetup::Status();
    // The offer is dropped without a box while a match is loading, being configured, being played
    // or awaiting a rematch.
    if (status != MatchSetupStatus::NotPlaying && status != MatchSetupStatus::Ended && status != MatchSetupStatus::Replay) return;
    Engine::Debug::Log(vx::Format("{0}", message->MessageType()), this);
    const auto resumed = BinaryMessagesExtensions::CastMessage<MatchCreationMessage>(message);
    // Callbacks are nested twice: the fetch wraps the message's own, and the answer to the box
    // wraps the fetch's. The message therefore stays in progress until the player has answered.
    auto fetched = CallbacksExtensions::WrapNew<std::shared_ptr<Models::Player>>(callbacks);
    fetched->AddSuccessWithResultHandler(
        [resumed, fetched](std::shared_ptr<Models::Player> opponent) {
            auto handler = CallbacksExtensions::WrapNew(fetched);
            CallbacksExtensions::Start(handler);
            InterfaceHooks::MessageBox box;
            box.Text = (opponent ? opponent->Name().value_or("") : std::string()) +
                       " has just <em>resumed an interrupted match</em> you were playing together.<small>Would you like to join?</small>";
            box.Title = "Match resuming";
            box.ProceedText = "Yeah, let's go!";
            box.CancelText = "Not now";
            box.OnAnswer = [resumed, handler](InterfaceHooks::BoxAnswer answer) {
                // Proceed hands the callbacks on to ResumeMatch. Any other answer ends them as a
                // success, since declining is not an error.
                if (answer == InterfaceHooks::BoxAnswer::Proceed) MatchSetup::ResumeMatch(resumed, handler);
                else CallbacksExtensions::Succeed(handler);
            };
            if (!InterfaceHooks::ShowMessageBoxDisplay(std::move(box))) CallbacksExtensions::Succeed(handler);
        },
        true);
    Data::GameData::Singleton()->Opponents().Get(resumed->OpponentId, fetched);
}

void LobbyClient::HandleCheckForServerMaintenanceMessage(MessagePtr /*message*/, std::shared_ptr<Callbacks> /*callbacks*/) {
    Utils::RemoteConfig::Refresh();
}

void LobbyClient::HandlePingOpponentMessage(MessagePtr /*message*/, std::shared_ptr<Callbacks> /*callbacks*/) {}

void LobbyClient::HandleNeedToResyncMessage(MessagePtr message, std::shared_ptr<Callbacks> /*callbacks*/) {
    // The hook returns true when a battle has taken up the resync; otherwise the message ends with
    // just a warning.
    if (Utils::BattleHooks::ShowOutOfSync()) return;
    Engine::Debug::LogWarning(
        vx::Format("Unable to process this resync message now: there's no active Match running. {0}", message->ToString()), this);
}

} // namespace Vexlings::Game::ApiProxy
