#pragma once
// The client side of push notifications: registers the device's push registration id with the
// backend (stored only once the server accepted it), and reacts to the notifications the player
// taps. A tap in a scene that cannot react (a battle, the loading) waits in a queue until a
// suitable scene has fully loaded.

#include "runtime/SingletonBehaviour.h"

#include "engine/platform/PushNotifications.h"
#include "models/notifications/PushNotificationType.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Vexlings::Models {
class PushNotification;
}
namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::ApiProxy {

class PushNotificationsReceiver : public Utils::SingletonBehaviour<PushNotificationsReceiver> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;

    // The reaction to a tap of one type. It starts the handler when it has work to do and completes
    // it when the reaction is over (the screen open, the box answered).
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;
    using Reaction = std::function<void(const Models::PushNotification& notification, Handler callbacks)>;
    using TypeMapping = std::map<Models::PushNotificationType, Reaction>;

    // Once: listens to the plugin and to scene loads, starts the plugin, and knows the reactions
    // that only open the app.
    void Initialize();
    // The reactions that open screens belong to the menus, which hand them over as the game starts
    // (before any tap can be handled); an entry replaces the one of its type. They outlive the
    // receiver, which a log-out destroys. Main thread.
    static void AddReactions(const TypeMapping& reactions);
    static bool HasReaction(Models::PushNotificationType type);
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
    static TypeMapping& Reactions();

    bool _initialized = false;
    std::deque<Engine::ReceivedNotification> _pendingNotifications;
};

} // namespace Vexlings::Game::ApiProxy
