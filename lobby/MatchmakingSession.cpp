/*
 * Keeps the search for a random opponent as one marker, MatchTypeSearched, and brings the server,
 * the player's presence and the listeners in line with it. A start or an accepted invitation sets
 * the marker before its request leaves; a failure, a confirmed stop or a found match clears it.
 * Acknowledgements pass only while it is set and of the same kind. Server answers arrive in
 * handlers that hold the session weakly, so one that comes after the session has gone leaves it
 * alone.
 */
#include "lobby/MatchmakingSession.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "lobby/InvitationsManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/PlayerStatusTracker.h"
#include "models/match/RandomMatchInvitation.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/MenuHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "utils/extensions/RestExtensions.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "utils/analytics/AnalyticsExtensions.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Vexlings::Game::ApiProxy {

using Utils::CallbacksExtensions;
using Utils::Coroutines::Async;

// The marker goes first, so the search is over even when no lobby client exists. Only a presence
// still waiting for match making is changed; a player who has moved on to another status keeps it.
void MatchmakingSession::Reset(bool changePlayerStatusToMenu) {
    MatchTypeSearched.reset();
    if (!changePlayerStatusToMenu || !LobbyClient::IsCurrentlyInstanced()) return;
    Models::Proxy::PlayerStatusTracker* presence = LobbyClient::Singleton()->PlayerStatus();
    if (presence && presence->CurrentStatus() == PlayerStatus::WaitingForAutoMatchmaking)
        presence->SetCurrentStatus(PlayerStatus::Menu);
}

namespace {
// Null either without a lobby client or when the client has no tracker, so the result has to be
// tested before use.
Models::Proxy::PlayerStatusTracker* Presence() {
    return LobbyClient::IsCurrentlyInstanced() ? LobbyClient::Singleton()->PlayerStatus() : nullptr;
}

// Start comes before Fail, so the caller goes through the same steps as for a request that was
// sent and then failed.
void Refuse(const std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>>& caller, std::string message, std::string userMessage) {
    const auto error = std::make_exception_ptr(Exceptions::UnallowedOperationException(std::move(message), std::move(userMessage)));
    CallbacksExtensions::Start(caller);
    CallbacksExtensions::Fail(caller, " ", error);
}
} // namespace

void MatchmakingSession::StartLookingForMatch(Models::MatchmakingType matchType,
                                              std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> caller) {
    if (IsLookingForMatch())
        return Refuse(caller, "Already looking for a match. Cancel previous search before starting a new one",
                      "Woops! You're already looking for a match: cancel previous search before starting a new one");
    // Without a tracker the player counts as being in the menus, so the missing presence does not
    // block a search. Waiting is accepted too, because the presence can still say so after the
    // marker was cleared: Reset(false) leaves it untouched.
    const auto status = Presence() ? Presence()->CurrentStatus() : PlayerStatus::Menu;
    if (status != PlayerStatus::Menu && status != PlayerStatus::WaitingForAutoMatchmaking)
        return Refuse(caller, vx::Format("Cannot start looking for a match: player status is {0}.", ToString(status)),
                      "Cannot start looking for a match right now: please, try again in a while");
    // Set before the request goes out, so a second start made while the server has yet to answer
    // is refused by the check at the top. The failure handler below takes it back.
    MatchTypeSearched = matchType;
    auto started = CallbacksExtensions::WrapNew(caller);
    std::weak_ptr<MatchmakingSession> self = weak_from_this();
    started->AddSuccessHandler([self] {
        const auto session = self.lock();
        if (!session) return;
        // The wait is counted from the server's agreement, not from the player's request. Time and
        // presence are set before the event, so its listeners already find both up to date.
        session->_searchStartedAt = Engine::Time::unscaledTimeAsDouble();
        if (auto* presence = Presence()) presence->SetCurrentStatus(PlayerStatus::WaitingForAutoMatchmaking);
        Utils::ExtensionMethods::SafeInvoke(session->MatchmakingStarted);
    });
    started->AddFailureHandler([self](std::string, std::exception_ptr) {
        if (auto session = self.lock()) session->Reset(true);
    });
    Utils::ExtensionMethods::CallAsync(
        std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchmakingStart(), static_cast<std::int32_t>(matchType)), started);
}

void MatchmakingSession::StopLookingForMatch(std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    // The success handler below needs an object to hang on, so a caller that passes none gets an
    // empty one.
    if (!callbacks) callbacks = std::make_shared<Battlefield::GUI::Callbacks<void>>();
    if (!IsLookingForMatch()) {
        Engine::Debug::LogException(std::make_exception_ptr(Exceptions::UnallowedOperationException(
            "Cannot stop looking for a match: matchmaking session is not active.")));
        return;
    }
    std::weak_ptr<MatchmakingSession> self = weak_from_this();
    callbacks->AddSuccessHandler([self] {
        const auto session = self.lock();
        if (!session) return;
        // Cleared before the event, so a listener that asks IsLookingForMatch hears no and may
        // start a new search at once. No failure handler is added here: after a failed stop the
        // search stays marked and can be stopped again.
        session->Reset(true);
        Utils::ExtensionMethods::SafeInvoke(session->MatchmakingStopped);
    });
    Utils::ExtensionMethods::CallAsync(std::make_shared<RequestParameters>(ApiConfig::Urls::MatchmakingStop()), callbacks);
}

void MatchmakingSession::ProcessAckRequest(std::int64_t handshakeId, Models::MatchmakingType matchType,
                                           std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    if (!IsLookingForMatch()) {
        Engine::Debug::LogWarning("Cannot accept this ACK request: MatchmakingSession is not currently looking for a match.");
        return;
    }
    // The check above guarantees that there is a kind to dereference. A handshake for another kind
    // can belong to a search that has since been replaced.
    if (matchType != *MatchTypeSearched) {
        Engine::Debug::LogWarning(vx::Format("Cannot accept this ACK request: requested MatchType ({0}) is not the one we are looking for ({1}).",
                                             ToString(matchType), ToString(*MatchTypeSearched)));
        return;
    }
    Utils::ExtensionMethods::CallAsync(std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchmakingAck(), handshakeId),
                                       std::move(callbacks));
}

void MatchmakingSession::HandleNewMatch(std::shared_ptr<Models::Proxy::BinaryMessages::MatchCreationMessage> matchMessage,
                                        std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    MatchSetup::StartNewOnlineMatch(std::move(matchMessage), std::move(callbacks));
    Utils::ExtensionMethods::SafeInvoke(MatchFound);
    // An open friend-invitation dialog is over: its invitation expires, so a new one may be sent at once.
    if (const auto shown = Utils::MenuHooks::InvitationDialogFriend(); shown && LobbyClient::IsCurrentlyInstanced())
        LobbyClient::Singleton()->InvitationsManager().SetInvitationAsExpired(*shown);
    if (IsLookingForMatch()) {
        Utils::ExtensionMethods::SafeInvoke(MatchmakingStopped);
        // The cast drops the fraction: a search taken at 100.0 and matched at 112.9 is logged as
        // 12 seconds.
        const auto waited = static_cast<std::int32_t>(Engine::Time::unscaledTimeAsDouble() - _searchStartedAt);
        Utils::AnalyticsExtensions::Log(Utils::VexlingsAnalyticsEvent::MatchFound, ToString(*MatchTypeSearched), waited);
    }
    // Comes last because the analytics event above still reads the kind searched. With false the
    // presence is left alone, as the player is entering a match and not going back to the menus.
    Reset(false);
}

void MatchmakingSession::AcceptRandomMatchInvitation(
    std::int32_t id, Models::MatchmakingType matchType,
    std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<void>> callbacks) {
    if (!callbacks)
        callbacks = Utils::InterfaceHooks::LoadingScreenFor("Accepting random match invitation..");
    auto accepted = CallbacksExtensions::WrapNew<bool>(callbacks);
    std::weak_ptr<MatchmakingSession> self = weak_from_this();
    accepted->AddSuccessWithResultHandler(
        [self, callbacks](bool) {
            // Unscaled time keeps the wait at five real seconds even when game time is slowed or
            // paused. If the server agrees at 100 and the match is announced at 103,
            // HandleNewMatch has cleared the marker by 105 and the action only reports success.
            Async::Call(kAcceptedInvitationWait, Async::Action([self, callbacks] {
                            // The handler's success closes the loading screen that covered the acceptance.
                            CallbacksExtensions::Succeed(callbacks);
                            // No match was announced meanwhile: the inviter found another opponent,
                            // so the search this acceptance started gives way to one of the player's own.
                            auto session = self.lock();
                            if (!session || !session->IsLookingForMatch()) return;
                            // Copied out before the marker is cleared. Once it is cleared,
                            // StartLookingForMatch no longer refuses a new search as already
                            // running.
                            const auto type = *session->MatchTypeSearched;
                            session->MatchTypeSearched.reset();
                            Utils::RandomMatchPanelHooks::OpenPanel(
                                type, "Oops!\nInviting player already found an opponent.\nNow looking for another challenge..");
                        }),
                        Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
        },
        true);
    accepted->AddFailureHandler([self](std::string, std::exception_ptr) {
        if (auto session = self.lock()) session->Reset(true);
    });
    // Marks the acceptance as a search. That lets HandleNewMatch end it like any other, and lets
    // the delayed action above tell whether a match has come.
    MatchTypeSearched = matchType;
    Utils::ExtensionMethods::CallAsync<bool>(
        std::make_shared<RequestParametersWithData>(ApiConfig::Urls::MatchmakingAccept(),
                                                    Models::RandomMatchInvitation(id, matchType)),
        accepted);
}

} // namespace Vexlings::Game::ApiProxy
