#pragma once
// A new ranked season has begun.

#include "models/notifications/PushNotification.h"
#include "models/ranking/Season.h"

namespace Vexlings::Models {

class Ranked_SeasonStartedNotification final : public PushNotification {
public:
    Ranked_SeasonStartedNotification() = default;
    Ranked_SeasonStartedNotification(std::string senderName, Models::Season season, int year, std::string profile = {});
};

} // namespace Vexlings::Models
