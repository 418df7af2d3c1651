#pragma once
// The push-notification plugin as the game sees it: it hands over the device's registration id and
// the notifications the player taps. The desktop has no push service; the local implementation
// passes on what the machine's own notification service delivers to it (Deliver*).

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

struct ReceivedNotification {
    int Id = 0;
    std::string Title;
    std::string Text;
    std::string NotificationProfile;
    std::map<std::string, std::string> UserData;
};

class PushNotifications {
public:
    using RegistrationIdListener = std::function<void(std::string providerName, std::string registrationId)>;
    using ClickListener = std::function<void(ReceivedNotification)>;

    virtual ~PushNotifications() = default;
    // Starts the plugin without letting it handle received notifications itself.
    virtual void Initialize(RegistrationIdListener onRegistrationId, ClickListener onClicked) = 0;
    // Forgets the listeners.
    virtual void Shutdown() = 0;

    static std::shared_ptr<PushNotifications> Instance();
    static void SetInstance(std::shared_ptr<PushNotifications> plugin);
};

class LocalPushNotifications final : public PushNotifications {
public:
    void Initialize(RegistrationIdListener onRegistrationId, ClickListener onClicked) override;
    void Shutdown() override;
    // The machine's notification service gives the device a registration id, or the player taps a
    // notification; nothing happens before Initialize.
    void DeliverRegistrationId(const std::string& providerName, const std::string& registrationId);
    void DeliverTap(ReceivedNotification notification);

private:
    std::mutex _mutex;
    RegistrationIdListener _onRegistrationId;
    ClickListener _onClicked;
};

} // namespace Engine
