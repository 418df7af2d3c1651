#pragma once
// Fortresses the player sells in the bazaar failed a new validation and were taken off sale.

#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class BazaarFortressRetiredNotification final : public PushNotification {
public:
    BazaarFortressRetiredNotification() = default;
    explicit BazaarFortressRetiredNotification(std::string senderName, std::string profile = {});
};

} // namespace Vexlings::Models
