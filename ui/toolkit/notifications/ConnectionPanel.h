#pragma once
// The notification strip of the menu scenes: a queue of short timed messages with priorities and
// mutual exclusion, shown one at a time by sliding in and out. Its source is the news that a friend
// is available; tapping that news opens the friends' match making. Each scene says which sources it
// accepts. One strip lives for the whole run of the game: the tree it sits in (its own canvas)
// survives scene changes with it.

#include "runtime/FixedStepPeriodicOperation.h"

#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/RichText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Game::Battlefield::GUI {

class ConnectionPanel final : public Engine::ComponentBase<ConnectionPanel> {
public:
    VX_FLAGS_ENUM_IN_CLASS(NotificationSource, std::uint8_t, (None, 0), (Friends, 1), (Opponent, 2), (All, 255))
    VX_ENUM_IN_CLASS(NotificationType, std::uint8_t, (FriendAvailable, 0))
    VX_ENUM_IN_CLASS(MutualExclusionMode, std::uint8_t, (NoExclusion, 0), (Replace, 1), (Discard, 2))

    struct Notification {
        using Action = std::function<void(const Notification&)>;
        using Predicate = std::function<bool(const Notification&)>;

        Notification(std::string message, NotificationType type, Action onClickAction = {},
                     Predicate shouldBeDisplayedNow = {},
                     MutualExclusionMode exclusionMode = MutualExclusionMode::NoExclusion,
                     std::optional<std::int32_t> mutualExclusionId = std::nullopt);

        NotificationType Type;
        std::string Message;
        float Duration = 2.0f;
        int Priority = 5;
        // Game time, in seconds, of the next step of its display.
        float NextStepTime = 0.0f;
        bool Disappearing = false;
        MutualExclusionMode ExclusionMode;
        std::optional<std::int32_t> MutualExclusionId;
        Action OnClickAction;
        // May be empty: the notification is then always wanted.
        Predicate ShouldBeDisplayedNow;
    };

    vx::ObjectRef<Engine::RichText> notificationText;
    // Plays the states "SlideIn" and "SlideOut".
    vx::ObjectRef<Engine::Animator> notificationAnimator;

    template <class V>
    static void Fields(V& v) {
        v.Link("NotificationText", &ConnectionPanel::notificationText);
        v.Link("NotificationAnimator", &ConnectionPanel::notificationAnimator);
        // A copy of a panel in use takes its notifications as they stand.
        v.Kept("CurrentNotification", &ConnectionPanel::_currentNotification);
        v.Kept("NotificationQueue", &ConnectionPanel::_notificationQueue);
        v.Kept("PanelUpdate", &ConnectionPanel::_panelUpdate);
        v.Kept("AcceptedNotifications", &ConnectionPanel::_acceptedNotifications);
        v.Kept("FollowsFriends", &ConnectionPanel::_followsFriends);
    }

    // The strip of this run; none before one woke.
    static ConnectionPanel* Instance();
    // Each menu scene says which sources it takes when it wakes (None when it uses no strip); the
    // strip shows only for All or Friends.
    static void SetAcceptedNotifications(NotificationSource source);

    void DisplayNotification(const std::string& message, NotificationType type);
    void DisplayNotification(const std::string& message, NotificationType type, float duration, int priority);
    void DisplayNotification(std::shared_ptr<Notification> notification);
    // Bound to the strip's button: runs the click action of the notification on display.
    void OnClick();

    NotificationSource AcceptedNotifications() const noexcept { return _acceptedNotifications; }
    const Notification* CurrentNotification() const noexcept { return _currentNotification.get(); }
    std::size_t QueuedNotifications() const noexcept { return _notificationQueue.size(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void ReleaseReferences() override;

private:
    void DisplayFriendStatusChanged(std::shared_ptr<Models::Player> player);
    void UpdatePanel();
    float CurrentStateLength() const;

    std::shared_ptr<Notification> _currentNotification;
    std::vector<std::shared_ptr<Notification>> _notificationQueue;
    Utils::FixedStepPeriodicOperation _panelUpdate = Utils::FixedStepPeriodicOperation::FromSeconds(0.5f);
    NotificationSource _acceptedNotifications = NotificationSource::All;
    bool _followsFriends = false;

    static inline vx::ObjectRef<ConnectionPanel> _instance;
};

} // namespace Vexlings::Game::Battlefield::GUI
