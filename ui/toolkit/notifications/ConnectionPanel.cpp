/*
 * Queues short messages and shows them one after another by playing slide animations. A friend's
 * status change is filtered, turned into a notification and queued; a half-second timer in Update
 * then drives UpdatePanel, which takes messages from the queue and times their display. The
 * notification on display is held apart from the queue, so the exclusion rules touch waiting ones
 * only. Awake claims the shared instance, and the enable, disable and destroy steps keep the
 * friend event subscription paired through one flag.
 */
#include "ui/toolkit/notifications/ConnectionPanel.h"

#include "data/GameData.h"
#include "lobby/LobbyClient.h"
#include "runtime/MatchMakingMenuSections.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/events/SafeInvoke.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "engine/ui/text/RichTextMarkup.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace {


// How late a friend's status may reach us and still be news.
constexpr double kFriendNewsMaxAgeSeconds = 15.0;

// Tested twice for each piece of news: when it arrives and again when its turn to show comes.
bool IsAvailable(const Models::Player& player) {
    return player.Status() == PlayerStatus::Menu && player.Availability() == ClientAvailability::NoIssues;
}

} // namespace

ConnectionPanel::Notification::Notification(std::string message, NotificationType type, Action onClickAction,
                                            Predicate shouldBeDisplayedNow, MutualExclusionMode exclusionMode,
                                            std::optional<std::int32_t> mutualExclusionId)
    : Type(type), Message(std::move(message)), ExclusionMode(exclusionMode), MutualExclusionId(mutualExclusionId),
      OnClickAction(std::move(onClickAction)), ShouldBeDisplayedNow(std::move(shouldBeDisplayedNow)) {}

// Null both before a strip has woken and after it was destroyed, so callers have to check the
// result.
ConnectionPanel* ConnectionPanel::Instance() { return _instance.alive() ? _instance.get() : nullptr; }

// Without a strip the call does nothing, and the choice is not kept for one that wakes later. The
// whole value is compared, so Friends combined with Opponent (1 | 2 = 3) switches the object off
// too. Waiting messages stay queued either way.
void ConnectionPanel::SetAcceptedNotifications(NotificationSource source) {
    ConnectionPanel* panel = Instance();
    if (!panel) return;
    panel->_acceptedNotifications = source;
    panel->gameObject()->SetActive(source == NotificationSource::All || source == NotificationSource::Friends);
}

void ConnectionPanel::Awake() {
    // A second strip destroys its own object and leaves before it touches the shared instance, so
    // the first one stays in charge.
    if (Instance() && Instance() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    _instance = vx::ObjectRef<ConnectionPanel>(this);
    _panelUpdate = Utils::FixedStepPeriodicOperation::FromSeconds(0.5f);
    Engine::DontDestroyOnLoad(gameObject());
}

void ConnectionPanel::OnEnable() {
    // The flag prevents a second subscription, which would queue the same news twice. With no
    // lobby client it stays false, so a later enable tries again.
    if (_followsFriends || !ApiProxy::LobbyClient::IsCurrentlyInstanced()) return;
    _followsFriends = true;
    Models::Player::FriendStatusChanged.Add(VX_BIND(this, &ConnectionPanel::DisplayFriendStatusChanged));
}

void ConnectionPanel::OnDisable() {
    // During shutdown the flag stays set, and OnDestroy then does the removal.
    if (!_followsFriends || Utils::ExecutionFlow::IsApplicationShuttingDown()) return;
    _followsFriends = false;
    Models::Player::FriendStatusChanged.Remove(VX_BIND(this, &ConnectionPanel::DisplayFriendStatusChanged));
}

void ConnectionPanel::OnDestroy() {
    if (_followsFriends) Models::Player::FriendStatusChanged.Remove(VX_BIND(this, &ConnectionPanel::DisplayFriendStatusChanged));
    _followsFriends = false;
    // A duplicate strip being destroyed must not clear the reference to the surviving one.
    if (_instance.get() == this) _instance.reset();
}

void ConnectionPanel::DisplayFriendStatusChanged(std::shared_ptr<Models::Player> player) {
    if (!player || !vx::HasFlag(_acceptedNotifications, NotificationSource::Friends)) return;
    const std::string name = player->Name().value_or("");
    Engine::Debug::Log(vx::Format("Handling friend status change: {0} is now {1} ({2})", name, player->Status(),
                                  player->Availability()),
                       this);
    if (!IsAvailable(*player)) return;
    // News exactly 15 seconds old still passes; at 15.1 seconds it is dropped.
    if ((Engine::Clock::UtcNow() - player->LastStatusUpdateUtc()).TotalSeconds() > kFriendNewsMaxAgeSeconds) return;
    // Both callbacks capture the id alone, so a queued notification keeps no player object alive.
    // For id 42 the link reads "MatchMakingMenu/Friends/42".
    const std::int32_t friendId = player->Id();
    auto open = [friendId](const Notification&) {
        // The friends section of the match making, at that friend, in whichever scene is open.
        Utils::SceneHooks::OpenDeepLinkTo(vx::Format("{0}/{1}/{2}", vx::EnumToString(Utils::Scene::MatchMakingMenu),
                                                     vx::EnumToString(Menu::MatchMakingMenuSections::Friends), friendId));
    };
    // Runs when the notification is about to show, which may be long after it was queued. The
    // player is looked up afresh, so a friend who has left the menu meanwhile is not announced.
    auto stillWanted = [friendId](const Notification&) {
        if (!ApiProxy::LobbyClient::IsCurrentlyInstanced()) return false;
        auto current = Data::GameData::GetOpponent(friendId);
        if (!current) {
            Engine::Debug::LogError(
                vx::Format("Cannot find player specified in this notification (Id: {0})", friendId));
            return false;
        }
        return IsAvailable(*current);
    };
    // A player's name is their own text: it shows as typed, never as markup.
    DisplayNotification(std::make_shared<Notification>(
        vx::Format("{0} is available", Engine::RichTextMarkup::Escape(name)), NotificationType::FriendAvailable, open,
        stillWanted, MutualExclusionMode::Replace, friendId));
}

void ConnectionPanel::DisplayNotification(const std::string& message, NotificationType type) {
    DisplayNotification(std::make_shared<Notification>(message, type));
}

// The exclusion mode stays NoExclusion, so equal messages queued this way all wait their turn.
void ConnectionPanel::DisplayNotification(const std::string& message, NotificationType type, float duration,
                                          int priority) {
    auto notification = std::make_shared<Notification>(message, type);
    notification->Duration = duration;
    notification->Priority = priority;
    DisplayNotification(std::move(notification));
}

void ConnectionPanel::DisplayNotification(std::shared_ptr<Notification> notification) {
    if (!notification) return;
    if (notification->ExclusionMode != MutualExclusionMode::NoExclusion) {
        // A waiting notification matches when it has the same type and, if the new one carries an
        // id, the same id. News of friend 7 thus matches older news of friend 7 but not of friend
        // 8; without an id, the whole type matches.
        auto excluded = [&](const std::shared_ptr<Notification>& queued) {
            return queued->Type == notification->Type &&
                   (!notification->MutualExclusionId || queued->MutualExclusionId == notification->MutualExclusionId);
        };
        if (std::any_of(_notificationQueue.begin(), _notificationQueue.end(), excluded)) {
            switch (notification->ExclusionMode) {
            case MutualExclusionMode::Discard: return;
            // The replacement goes to the back of the queue, behind others of equal priority.
            case MutualExclusionMode::Replace: std::erase_if(_notificationQueue, excluded); break;
            default:
                throw vx::NotSupportedException(
                    vx::Format("{0} is not supported in DisplayNotification", notification->ExclusionMode));
            }
        }
    }
    _notificationQueue.push_back(std::move(notification));
}

// A click does not dismiss the notification: the action runs again on further clicks, even while
// the strip slides out.
void ConnectionPanel::OnClick() {
    if (!_currentNotification || !_currentNotification->OnClickAction) return;
    try {
        _currentNotification->OnClickAction(*_currentNotification);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void ConnectionPanel::Update() {
    if (_panelUpdate.IsTimeToExecute()) UpdatePanel();
}

// Without an animator the length is zero, and the notification's own duration alone sets the
// timing.
float ConnectionPanel::CurrentStateLength() const {
    return notificationAnimator.alive() ? notificationAnimator->GetCurrentStateInfo(0).length : 0.0f;
}

void ConnectionPanel::UpdatePanel() {
    const float now = Engine::Time::time();
    if (_currentNotification) {
        if (now < _currentNotification->NextStepTime) return;
        if (!_currentNotification->Disappearing) {
            if (notificationAnimator.alive()) notificationAnimator->Play("SlideOut");
            _currentNotification->Disappearing = true;
            _currentNotification->NextStepTime = now + CurrentStateLength();
            return;
        }
        // Nothing shows now: the next one comes in at the next update.
        _currentNotification.reset();
        return;
    }
    // An unwanted notification is dropped for good and the next is tried at once, so stale news
    // costs no display time.
    while (!_notificationQueue.empty()) {
        // The highest priority first, the earliest queued among equals.
        auto next = std::max_element(_notificationQueue.begin(), _notificationQueue.end(),
                                     [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
        // The pointer is copied before the erase, which would otherwise release the notification
        // and invalidate the iterator. The predicate then runs on an entry already out of the
        // queue.
        std::shared_ptr<Notification> notification = *next;
        _notificationQueue.erase(next);
        bool wanted = true;
        if (notification->ShouldBeDisplayedNow) {
            // A predicate that throws counts as a refusal, so one bad notification cannot hold up
            // those behind it.
            try {
                wanted = notification->ShouldBeDisplayedNow(*notification);
            } catch (...) {
                Engine::Debug::LogException(std::current_exception(), this);
                wanted = false;
            }
        }
        if (!wanted) continue;
        if (notificationText.alive()) notificationText->SetText(notification->Message);
        if (notificationAnimator.alive()) notificationAnimator->Play("SlideIn");
        notification->NextStepTime = now + CurrentStateLength() + notification->Duration;
        _currentNotification = std::move(notification);
        return;
    }
}

void ConnectionPanel::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    // Dropping the notifications also lets go of their callbacks and whatever those captured.
    _currentNotification.reset();
    _notificationQueue.clear();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ConnectionPanel);
