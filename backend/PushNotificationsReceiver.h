#pragma once
// The client side of push notifications: registers the device's push registration id with the
// backend (stored only once the server accepted it), and reacts to the notifications the player
// taps. A tap in a scene that cannot react (a battle, the loading) waits in a queue until a
// suitable scene has fully loaded.

#include "runtime/SingletonBehaviour.h"

#include <deque>
#include "engine/platform/PushNotifications.h"
#include <string>

namespace Vexlings::Game::ApiProxy {

class PushNotificationsReceiver : public Utils::SingletonBehaviour<PushNotificationsReceiver> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;

    // Once: listens to the plugin and to scene loads, and starts the plugin.
    void Initialize();
    bool IsInitialized() const noexcept { return _initialized; }
    static bool IsCurrentlyHandlingPushNotifications();
    static bool CanHandlePushNotificationsInCurrentScene();

    void HandleNotificationClick(const Engine::ReceivedNotification& notification);
    void CheckSceneCompatibility();
    void SendNewRegistrationIdToApi(const std::string& providerName, const std::string& registrationId);
    std::size_t PendingNotifications() const noexcept { return _pendingNotifications.size(); }

protected:
    // Forgets the plugin and the stored registration id, so the next receiver registers again.
    void HandleOnDestroy() override;

private:
    bool _initialized = false;
    std::deque<Engine::ReceivedNotification> _pendingNotifications;
};

} // namespace Vexlings::Game::ApiProxy
