/*
 * Extends the player details for a match: it decides whether the player is local, the logged-in
 * user or remote, and subscribes to the events that fit. Those events become notices that pass
 * through a priority queue, with one current at a time. ShowNotification queues and may display,
 * Update ends timed notices, and HideNotification moves on to the next. A current notice normally
 * stays in the queue while shown, which lets it return after the view was disabled. Destruction
 * and ReleaseReferences both drop the subscriptions.
 */
#include "menus/players/TrackedPlayerDetailsControl.h"

#include "backend/AuthenticationManager.h"
#include "lobby/ChatManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/MatchSetupStatus.h"
#include "lobby/codec/IBinaryMessage.h"
#include "lobby/codec/IMatchRelatedMessage.h"
#include "runtime/callbacks/Callbacks.h"
#include "models/player/PlayerStatusUpdate.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/ReplayMode.h"
#include "menus/players/PlayerBannerControl.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/player/PlayerFull.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/graphics/ColorExtensions.h"
#include "utils/graphics/HsbColor.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

namespace Colors = Utils::ExtensionMethods;
using IoTHubProxy::ClientStatus;

// A text colour readable on the background: its brightness moved by 0.25, up unless that passes 1.
Engine::Color TextColorFor(Engine::Color background) {
    // A brightness of 0.6 becomes 0.85, while 0.9 would reach 1.15 and so drops to 0.65. Exactly
    // 0.75 still goes up, to 1.0.
    const float brightness = Utils::HsbColor(background).b;
    return Colors::SetBrightness(background, brightness + 0.25f > 1.0f ? brightness - 0.25f : brightness + 0.25f);
}

} // namespace

TrackedPlayerDetailsControl::TrackedPlayerDetailsControl() = default;
TrackedPlayerDetailsControl::~TrackedPlayerDetailsControl() = default;

// Binding the same player again returns before anything is resubscribed, so the operator type also
// stays as it was first decided.
void TrackedPlayerDetailsControl::Initialize(std::shared_ptr<Models::Player> player) {
    if (!player) throw vx::ArgumentNullException("player");
    if (player == RelatedEntity()) return;
    SetRelatedEntity(player);
    FollowResumption(false);
    const auto loggedIn = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // A match on one device follows nobody's presence: both sides sit at the same screen.
    const bool hotseat = ApiProxy::MatchSetup::Current() && !vx::HasFlag(ApiProxy::MatchSetup::OpponentType(), Models::OpponentType::IsOnline);
    // This case is tested before the identity check, because the logged-in user may be one of the
    // two sides and would otherwise be treated as Yourself and follow the connection state.
    if (hotseat) {
        _type = OpponentOperator::Local;
    } else if (loggedIn && Utils::ModelsExtensions::IsSameEntity(player.get(), loggedIn.get())) {
        _type = OpponentOperator::Yourself;
        FollowClientState(true);
    } else {
        _type = OpponentOperator::Remote;
        const ApiProxy::MatchSetupStatus status = ApiProxy::MatchSetup::Status();
        // Resumption is followed only while the match is being configured or played; in other
        // states a remote player is still followed for the vocal setting.
        FollowResumption(status == ApiProxy::MatchSetupStatus::Configuring || status == ApiProxy::MatchSetupStatus::Playing);
        FollowVocalSetting(true);
    }
    HideCurrentNotification();
}

void TrackedPlayerDetailsControl::FollowResumption(bool follow) {
    // The flag makes repeated calls harmless to the subscription count. Without a lobby the method
    // returns with the flag unchanged, so a later call can still subscribe.
    if (follow == _followsResumption || !ApiProxy::LobbyClient::IsCurrentlyInstanced()) return;
    using Lobby = ApiProxy::LobbyClient;
    Lobby& lobby = *Lobby::Singleton();
    if (follow) {
        vx::ObjectRef<TrackedPlayerDetailsControl> self(this);
        // The handler is kept in a field because removal has to name the same handler that was
        // added.
        _matchResumedHandler = Lobby::MessageAction::FromCallable(
            "TrackedPlayerDetailsControl.MatchResumed",
            [self](Lobby::MessagePtr message, std::shared_ptr<Callbacks<void>>) {
                if (self.alive()) self->HandleMatchResumed(message);
            });
        // Every check but the message's own: a resumption is told even while another match could
        // not start.
        lobby.AddMessageHandler(Models::Proxy::BinaryMessages::BinaryMessageType::MatchResumed, _matchResumedHandler,
                                Utils::Scene::Battlefield, true,
                                static_cast<Lobby::MessageFilteringChecks>(vx::ToUnderlying(Lobby::MessageFilteringChecks::SceneCompatibility) | vx::ToUnderlying(Lobby::MessageFilteringChecks::ConcurrentMessages)));
    } else {
        lobby.RemoveMessageHandler(Models::Proxy::BinaryMessages::BinaryMessageType::MatchResumed, _matchResumedHandler);
        _matchResumedHandler = {};
    }
    _followsResumption = follow;
}

void TrackedPlayerDetailsControl::HandleMatchResumed(const std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>& message) {
    const auto resumed = std::dynamic_pointer_cast<Models::Proxy::BinaryMessages::IMatchRelatedMessage>(message);
    const auto& player = RelatedEntity();
    // Messages that carry no match, or that belong to another match, are ignored. The notice below
    // is untimed, so it stays until another replaces or hides it.
    if (!resumed || !player || ApiProxy::MatchSetup::Id() != resumed->MatchId()) return;
    ShowNotification(player->Name().value_or("") + " is joining the game...", 0.0f, STATUS_CHANGE_PRIORITY);
}

void TrackedPlayerDetailsControl::FollowVocalSetting(bool follow) {
    const auto live = [](const std::weak_ptr<ApiProxy::ChatManager*>& handle) -> ApiProxy::ChatManager* {
        const auto owner = handle.lock();
        return owner ? *owner : nullptr;
    };
    // Any earlier subscription is removed first, so following again moves to the current chat
    // instead of adding a second handler. The weak handle covers a chat manager that has gone in
    // the meantime: there is then nothing to detach from.
    if (ApiProxy::ChatManager* chat = live(_chat))
        chat->OpponentVocalMessagesSettingsChanged -= VX_BIND(this, &TrackedPlayerDetailsControl::HandleOpponentVocalMessagesSettingsChanged);
    _chat.reset();
    if (!follow) return;
    if (ApiProxy::ChatManager* chat = ApiProxy::MatchSetup::Chat()) {
        _chat = chat->Handle();
        chat->OpponentVocalMessagesSettingsChanged += VX_BIND(this, &TrackedPlayerDetailsControl::HandleOpponentVocalMessagesSettingsChanged);
    }
}

void TrackedPlayerDetailsControl::HandleOpponentVocalMessagesSettingsChanged() {
    const auto owner = _chat.lock();
    ApiProxy::ChatManager* chat = owner ? *owner : nullptr;
    const auto& player = RelatedEntity();
    // The setting is announced only while the bound player is in the match being set up or played,
    // and while the chat is still there to be asked.
    if (IsDestroyed() || chat == nullptr || !player || player->MatchId() != ApiProxy::MatchSetup::Id()) return;
    ShowNotification(vx::Format("Vocal messages {0}", chat->AreVocalMessagesEnabled() ? "enabled" : "disabled"), 2.0f, 3);
}

void TrackedPlayerDetailsControl::FollowClientState(bool follow) {
    if (follow == _followsClientState || !ApiProxy::LobbyClient::IsCurrentlyInstanced()) return;
    auto& changed = ApiProxy::LobbyClient::Singleton()->ClientStateChanged;
    if (follow) {
        vx::ObjectRef<TrackedPlayerDetailsControl> self(this);
        // As with the resumption handler, the field is what allows the later removal. Unfollowing
        // leaves it filled; ReleaseReferences is what empties it.
        _clientStateHandler = vx::Event<ClientStatus>::Handler::FromCallable(
            "TrackedPlayerDetailsControl.ClientStateChanged",
            [self](ClientStatus status) {
                if (self.alive()) self->HandleClientStateChanged(status);
            },
            self);
        changed += _clientStateHandler;
    } else {
        changed -= _clientStateHandler;
    }
    _followsClientState = follow;
}

void TrackedPlayerDetailsControl::HandleOnDestroy() {
    // The base lets go of the player first. Each call below does nothing when its subscription is
    // already gone, so this and ReleaseReferences may both run, in either order.
    PlayerDetailsControl::HandleOnDestroy();
    FollowClientState(false);
    FollowResumption(false);
    FollowVocalSetting(false);
}

void TrackedPlayerDetailsControl::ReleaseReferences() {
    PlayerDetailsControl::ReleaseReferences();
    FollowClientState(false);
    FollowResumption(false);
    FollowVocalSetting(false);
    // Without a lobby left to unsubscribe from, the handlers are still kept here.
    _clientStateHandler = {};
    _matchResumedHandler = {};
}

void TrackedPlayerDetailsControl::PerformAdditionalMappings() {
    PlayerDetailsControl::PerformAdditionalMappings();
    // The colours come after the base mapping, which binds the banner to the player, so that the
    // banner colour is applied to a banner already showing him.
    RefreshColors();
}

void TrackedPlayerDetailsControl::RefreshColors() {
    const auto& player = RelatedEntity();
    if (!player) return;
    const Engine::Color main = Colors::ToColor(player->MainColor);
    Engine::Color text = Colors::ToColor(player->SecondaryColor);
    // The secondary colour is lightened before the contrast check, so a channel of 0.40 enters it
    // as 0.55. The results serve as defaults for notices queued later; those already queued keep
    // the colours they were given.
    text.r += 0.15f;
    text.g += 0.15f;
    text.b += 0.15f;
    _defaultNotificationBackgroundColor = main;
    _defaultNotificationTextColor = Colors::EnsureEnoughContrast(text, main, 0.25f);
    if (_banner.alive()) _banner->SetBannerColor(*player);
}

void TrackedPlayerDetailsControl::ShowNotification(const std::string& message, float duration, int priority,
                                                   std::optional<Engine::Color> backgroundColor,
                                                   std::optional<Engine::Color> textColor) {
    if (IsDestroyed()) return;
    auto notification = std::make_shared<Notification>();
    notification->Message = message;
    notification->Duration = duration;
    notification->Priority = priority;
    notification->BackgroundColor = backgroundColor;
    notification->TextColor = textColor;
    ShowNotification(notification);
}

// Colours are settled before queueing, so a notice looks the same whenever its turn comes. It then
// either becomes current at once or waits in the queue.
void TrackedPlayerDetailsControl::ShowNotification(const NotificationRef& notification) {
    if (!notification) throw vx::ArgumentNullException("notification");
    // A notice with its own background gets a text colour derived from it, unless it brings one.
    // Without a background the default is used, even if a text colour was given.
    if (notification->BackgroundColor) {
        if (!notification->TextColor) notification->TextColor = TextColorFor(*notification->BackgroundColor);
    } else {
        if (!notification->TextColor) notification->TextColor = _defaultNotificationTextColor;
        notification->BackgroundColor = _defaultNotificationBackgroundColor;
    }
    // An untimed notice of the same priority is replaced, not stacked.
    for (std::size_t i = _notifications.size(); i-- > 0;)
        if (_notifications[i]->Priority == notification->Priority && _notifications[i]->Duration <= 0.0f && _notifications[i] != notification)
            _notifications.erase(_notifications.begin() + static_cast<std::ptrdiff_t>(i));
    if (std::find(_notifications.begin(), _notifications.end(), notification) == _notifications.end())
        _notifications.push_back(notification);
    // A hidden view only collects notices; InternalOnEnable picks one when it is shown again.
    if (!isActiveAndEnabled()) return;
    if (_currentNotification) {
        // A timed notice runs to its end even against a higher priority. An untimed one of
        // priority 3 gives way to a newcomer of 3 or 4, while a 2 has to wait.
        if (notification->Priority < _currentNotification->Priority || _currentNotification->Duration > 0.0f) return;
        HideCurrentNotification();
        // An equal-priority predecessor is dropped for good, whereas a lower one stays queued and
        // can come back once the newcomer ends.
        if (_currentNotification->Priority == notification->Priority)
            std::erase(_notifications, _currentNotification);
    }
    MakeCurrent(notification);
}

void TrackedPlayerDetailsControl::MakeCurrent(const NotificationRef& notification) {
    _currentNotification = notification;
    // The field holds an end time, not a length: a 2-second notice started at 100 ends at 102.
    // Unscaled time keeps it running while game time is slowed or stopped. The largest float
    // stands for no end, so Update does not expire an untimed notice.
    _notificationElapsedTime = notification->Duration > 0.0f ? Engine::Time::unscaledTime() + notification->Duration
                                                             : std::numeric_limits<float>::max();
    DisplayNotification(*notification);
}

void TrackedPlayerDetailsControl::HideNotification(const NotificationRef& notification) {
    if (!notification) return;
    std::erase(_notifications, notification);
    if (notification != _currentNotification) return;
    // Update passes this very field as the argument, so from here on the parameter may be null and
    // must not be read. The field also has to be empty before the last call, which returns while a
    // notice is current.
    _currentNotification = nullptr;
    HideCurrentNotification();
    ShowNextPendingNotification();
}

void TrackedPlayerDetailsControl::ShowNextPendingNotification() {
    if (_notifications.empty() || _currentNotification) return;
    NotificationRef choice = _notifications.front();
    for (std::size_t i = 1; i < _notifications.size(); ++i) {
        const NotificationRef& candidate = _notifications[i];
        // Higher priority wins, then timed over untimed, then the earlier entry. From an untimed
        // 1, an untimed 3 and a timed 3, the last is chosen, so a short notice is not held up
        // behind one without an end.
        if (candidate->Priority > choice->Priority ||
            (candidate->Priority == choice->Priority && candidate->Duration > 0.0f && choice->Duration <= 0.0f))
            choice = candidate;
    }
    MakeCurrent(choice);
}

void TrackedPlayerDetailsControl::Update() {
    if (_currentNotification && Engine::Time::unscaledTime() >= _notificationElapsedTime) HideNotification(_currentNotification);
}

void TrackedPlayerDetailsControl::InternalOnEnable() { ShowNextPendingNotification(); }

void TrackedPlayerDetailsControl::OnDisable() {
    PlayerDetailsControl::OnDisable();
    // The queue stays: the same notice shows again, with a new end, when the view comes back.
    _currentNotification = nullptr;
}

void TrackedPlayerDetailsControl::HandleOpponentStatusChange(const std::shared_ptr<Models::Player>& player,
                                                             const std::shared_ptr<const Models::PlayerStatusUpdate>& previous) {
    // Presence matters here only for a remote opponent in a live match; the override skips the
    // light as well in the other cases.
    if (_type != OpponentOperator::Remote || Battlefield::ReplayMode::IsActive() || !player) return;
    UpdateLedColor(player);
    // With no previous update the player counts as having been offline without issues, so a first
    // report of Ingame reads as a return.
    const PlayerStatus previousStatus = previous ? previous->Status : PlayerStatus::Offline;
    const ClientAvailability previousAvailability = previous ? previous->Availability : ClientAvailability::NoIssues;
    const std::optional<std::int32_t> matchId = ApiProxy::MatchSetup::Id();
    const bool inThisMatch = player->MatchId() == matchId;
    const bool wasInThisMatch = (previous ? previous->MatchId : std::nullopt) == matchId;
    // Either side of the change is enough, because a player who has just left is no longer in this
    // match but his leaving still has to be told.
    if (!inThisMatch && !wasInThisMatch) return;
    const PlayerStatus status = player->Status();
    if (status != previousStatus) {
        const bool inBattle = Utils::ExecutionFlow::ActiveScene() == Utils::Scene::Battlefield;
        constexpr int priority = STATUS_CHANGE_PRIORITY;
        // Going offline is announced in any scene, the other changes only on the battlefield. A
        // notice for his return has the same priority, so queueing it removes the untimed
        // "Offline" one.
        if (status == PlayerStatus::Offline) {
            ShowNotification("Offline", 0.0f, priority, GuiExtensions::RED_LED_COLOR);
        } else if (inBattle) {
            if (status == PlayerStatus::Menu && previousStatus == PlayerStatus::Ingame && wasInThisMatch)
                ShowNotification("Opponent has left the game", 0.0f, priority, GuiExtensions::RED_LED_COLOR);
            else if (status == PlayerStatus::WatchingReplay)
                ShowNotification("Watching match replays", 0.0f, priority, GuiExtensions::ORANGE_LED_COLOR);
            else if (status == PlayerStatus::Ingame && inThisMatch && previousStatus == PlayerStatus::Offline)
                ShowNotification("Back online", 2.0f, priority);
            else if (status == PlayerStatus::Ingame && inThisMatch &&
                     (previousStatus == PlayerStatus::Menu || previousStatus == PlayerStatus::MatchSetup))
                ShowNotification("Joined the game", 2.0f, priority);
        }
        // This follows every status change that passed the match check, including those that
        // produced no notice.
        ReactToOpponentStatusChange(inThisMatch && (status == PlayerStatus::Ingame || status == PlayerStatus::MatchSetup), status,
                                    previousStatus);
    }
    const ClientAvailability availability = player->Availability();
    // Availability is compared separately, so one update can yield two notices. If he returns with
    // a connection problem, "Back online" runs its 2 seconds first and the untimed warning
    // follows.
    if (!inThisMatch || availability == previousAvailability) return;
    switch (availability) {
    case ClientAvailability::NoIssues: ShowNotification("Back online", 2.0f, STATUS_CHANGE_PRIORITY); break;
    case ClientAvailability::ConnectionProblem:
        ShowNotification("Connection problems", 0.0f, STATUS_CHANGE_PRIORITY, GuiExtensions::ORANGE_LED_COLOR);
        break;
    case ClientAvailability::WatchingVideoAds:
        ShowNotification("Watching video ad", 0.0f, STATUS_CHANGE_PRIORITY, GuiExtensions::ORANGE_LED_COLOR);
        break;
    case ClientAvailability::Background:
        ShowNotification("Switched to another app", 0.0f, STATUS_CHANGE_PRIORITY, GuiExtensions::ORANGE_LED_COLOR);
        break;
    }
}

// The base mapping reaches this version through virtual dispatch. Unlike the base, it leaves the
// status text alone and decides the container's visibility by what the light would tell.
void TrackedPlayerDetailsControl::UpdateLedColor(const std::shared_ptr<Models::Player>& player) {
    if (!_ledImage.alive() || !player) return;
    const bool offline = player->Status() == PlayerStatus::Offline;
    _ledImage->SetEnabled(!offline);
    if (!offline) GuiExtensions::SetColorShader(_ledImage.get(), ColorShader::Hsv, GuiExtensions::GetStatusColor(*player));
    const bool againstComputer = _type == OpponentOperator::Remote && ApiProxy::MatchSetup::Current() &&
                                 vx::HasFlag(ApiProxy::MatchSetup::OpponentType(), Models::OpponentType::IsAgainstAi);
    const auto loggedIn = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // The light appears only when it adds something: with both players Ingame and no issues it is
    // hidden. Without a logged-in player only the availability can make it show.
    const bool tellsSomething = (loggedIn && player->Status() != loggedIn->Status()) || player->Availability() != ClientAvailability::NoIssues;
    if (Engine::SceneObject* container = LedContainer())
        container->SetActive(_type != OpponentOperator::Local && !againstComputer && !Battlefield::ReplayMode::IsActive() && tellsSomething);
}

// This overload shows the user's own connection to the lobby, so a working connection hides the
// container.
void TrackedPlayerDetailsControl::UpdateLedColor(ClientStatus status) {
    if (!_ledImage.alive()) return;
    _ledImage->SetEnabled(status != ClientStatus::Offline);
    GuiExtensions::SetColorShader(_ledImage.get(), ColorShader::Hsv, GuiExtensions::GetStatusColor(status));
    if (Engine::SceneObject* container = LedContainer()) container->SetActive(status != ClientStatus::Connected);
}

void TrackedPlayerDetailsControl::HandleClientStateChanged(ClientStatus status) {
    switch (status) {
    case ClientStatus::Offline:
        ShowNotification("You are offline", 0.0f, STATUS_CHANGE_PRIORITY, GuiExtensions::RED_LED_COLOR);
        break;
    case ClientStatus::Connecting:
        ShowNotification("Connection problems, reconnecting..", 0.0f, STATUS_CHANGE_PRIORITY, GuiExtensions::ORANGE_LED_COLOR);
        break;
    case ClientStatus::Connected: ShowNotification("Connection restored", 1.5f, STATUS_CHANGE_PRIORITY); break;
    case ClientStatus::Disconnected:
        ShowNotification("Connection interrupted", 0.0f, STATUS_CHANGE_PRIORITY, GuiExtensions::RED_LED_COLOR);
        break;
    }
    UpdateLedColor(status);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
