#pragma once
// New races can be played for free for a while.

#include <string>

#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class FreeRaceAvailableNotification final : public PushNotification {
public:
    FreeRaceAvailableNotification() = default;
    FreeRaceAvailableNotification(std::string senderName, const std::string& firstRaceName,
                                  const std::string& secondRaceName, std::string profile = {});
};

} // namespace Vexlings::Models
