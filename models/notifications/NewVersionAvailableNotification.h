#pragma once
// A new version of the game is out.

#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class NewVersionAvailableNotification final : public PushNotification {
public:
    NewVersionAvailableNotification() = default;
    // `releaseTypeText` goes between "A new" and "version" as it is, spaces included.
    NewVersionAvailableNotification(std::string senderName, std::string releaseTypeText, std::string profile = {});
};

} // namespace Vexlings::Models
