#pragma once
// A player view that follows one player of the current match and reports what happens to him (his
// presence, the own connection to the message hub) through a queue of timed notifications shown on
// a strip of the view. A timed notification is never interrupted; an untimed one gives way to any
// new one of equal or higher priority. The strip itself belongs to each concrete view.

#include "lobby/hub/ClientStatus.h"
#include "models/player/PlayerStatus.h"
#include "menus/players/PlayerDetailsControl.h"

#include "base/types/Delegate.h"
#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Models::Proxy::BinaryMessages {
class IBinaryMessage;
}

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::ApiProxy {
class ChatManager;
}

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class PlayerBannerControl;

VX_ENUM(OpponentOperator, std::uint8_t, (Unknown, 0), (Yourself, 1), (Local, 2), (Remote, 3));

class TrackedPlayerDetailsControl : public PlayerDetailsControl {
public:
    static constexpr int NORMAL_PRIORITY = 5;
    static constexpr int STATUS_CHANGE_PRIORITY = 8;

    struct Notification {
        std::string Message;
        std::optional<Engine::Color> TextColor;
        std::optional<Engine::Color> BackgroundColor;
        // 0 or less: shown until replaced or removed.
        float Duration = 2.0f;
        int Priority = NORMAL_PRIORITY;
    };
    using NotificationRef = std::shared_ptr<Notification>;

    TrackedPlayerDetailsControl();
    ~TrackedPlayerDetailsControl() override;

    // Binds the player and works out who operates him; the logged-in player's view follows the own
    // connection to the hub. ArgumentNullException without a player.
    virtual void Initialize(std::shared_ptr<Models::Player> player);
    OpponentOperator Type() const noexcept { return _type; }

    // Queues and, when it may, shows a notification; a destroyed view ignores it.
    void ShowNotification(const std::string& message, float duration, int priority,
                          std::optional<Engine::Color> backgroundColor = std::nullopt,
                          std::optional<Engine::Color> textColor = std::nullopt);
    virtual void ShowNotification(const NotificationRef& notification);
    // Removes it from the queue; the shown one is hidden and the next pending one shown.
    void HideNotification(const NotificationRef& notification);
    bool IsNotificationVisible() const noexcept { return _currentNotification != nullptr; }
    const NotificationRef& CurrentNotification() const noexcept { return _currentNotification; }
    const std::vector<NotificationRef>& QueuedNotifications() const noexcept { return _notifications; }

    // A resumed match: for this match, the remote player is on his way back.
    void HandleMatchResumed(const std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>& message);

    // The opponent allowed or stopped vocal messages: a short notice of what the match's chat now
    // allows, while he is in this match.
    void HandleOpponentVocalMessagesSettingsChanged();

    // The hub client's status as the own view reports it.
    virtual void HandleClientStateChanged(IoTHubProxy::ClientStatus status);
    // The opponent's presence as a remote view reports it: status rows where they matter (in
    // battle, or "Offline" anywhere), availability rows while he is in this match.
    void HandleOpponentStatusChange(const std::shared_ptr<Models::Player>& player,
                                    const std::shared_ptr<const Models::PlayerStatusUpdate>& previous) override;

    // A tracked view's light: off for an offline player, else the status colour; it shows only where
    // the status tells something (not on one device, not for the computer, not in a replay) and the
    // player's status differs from the own or his connection has an issue.
    void UpdateLedColor(const std::shared_ptr<Models::Player>& player) override;
    // The own connection's light: off while offline, orange while connecting, green once
    // connected (and then out of sight), red otherwise.
    void UpdateLedColor(IoTHubProxy::ClientStatus status);

    void Update() override;
    void OnDisable() override;
    // Lets go of the handlers that hold this view (the hub's status, the resumption), which it holds.
    void ReleaseReferences() override;

protected:
    virtual void RefreshColors();
    // After any status change of a remote view's player; nothing here.
    virtual void ReactToOpponentStatusChange(bool opponentIsInGameOrSetup, PlayerStatus newStatus, PlayerStatus previousStatus) {}
    virtual void DisplayNotification(const Notification& notification) = 0;
    virtual void HideCurrentNotification() = 0;
    void InternalOnEnable() override;
    void PerformAdditionalMappings() override;
    void HandleOnDestroy() override;

    Engine::Color _defaultNotificationBackgroundColor{};
    Engine::Color _defaultNotificationTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    OpponentOperator _type = OpponentOperator::Unknown;

private:
    void MakeCurrent(const NotificationRef& notification);
    void ShowNextPendingNotification();
    void FollowClientState(bool follow);
    // A remote view of a match being configured or played hears of its resumption in battle.
    void FollowResumption(bool follow);
    // A remote view hears of the opponent's vocal-message setting from the match's chat.
    void FollowVocalSetting(bool follow);

    float _notificationElapsedTime = std::numeric_limits<float>::max();
    std::vector<NotificationRef> _notifications;
    NotificationRef _currentNotification;
    vx::Event<IoTHubProxy::ClientStatus>::Handler _clientStateHandler;
    bool _followsClientState = false;
    vx::Delegate<void(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>, std::shared_ptr<Callbacks<void>>)>
        _matchResumedHandler;
    bool _followsResumption = false;
    std::weak_ptr<ApiProxy::ChatManager*> _chat;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
