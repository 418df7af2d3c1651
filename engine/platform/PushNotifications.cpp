#include "engine/platform/PushNotifications.h"

#include "engine/platform/ServiceSlot.h"

namespace Engine {

namespace {
ServiceSlot<PushNotifications> g_instance([]() -> std::shared_ptr<PushNotifications> { return std::make_shared<LocalPushNotifications>(); });
} // namespace

std::shared_ptr<PushNotifications> PushNotifications::Instance() { return g_instance.Get(); }

void PushNotifications::SetInstance(std::shared_ptr<PushNotifications> plugin) { g_instance.Set(std::move(plugin)); }

void LocalPushNotifications::Initialize(RegistrationIdListener onRegistrationId, ClickListener onClicked) {
    std::lock_guard lock(_mutex);
    _onRegistrationId = std::move(onRegistrationId);
    _onClicked = std::move(onClicked);
}

void LocalPushNotifications::Shutdown() {
    std::lock_guard lock(_mutex);
    _onRegistrationId = nullptr;
    _onClicked = nullptr;
}

void LocalPushNotifications::DeliverRegistrationId(const std::string& providerName, const std::string& registrationId) {
    RegistrationIdListener listener;
    {
        std::lock_guard lock(_mutex);
        listener = _onRegistrationId;
    }
    if (listener) listener(providerName, registrationId);
}

void LocalPushNotifications::DeliverTap(ReceivedNotification notification) {
    ClickListener listener;
    {
        std::lock_guard lock(_mutex);
        listener = _onClicked;
    }
    if (listener) listener(std::move(notification));
}

} // namespace Engine
