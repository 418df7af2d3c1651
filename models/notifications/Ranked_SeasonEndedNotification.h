#pragma once
// The ranked season is over and its rewards wait to be collected.

#include "models/notifications/PushNotification.h"
#include "models/ranking/Season.h"

namespace Vexlings::Models {

class Ranked_SeasonEndedNotification final : public PushNotification {
public:
    Ranked_SeasonEndedNotification() = default;
    Ranked_SeasonEndedNotification(std::string senderName, Models::Season season, int year, std::string profile = {});
};

} // namespace Vexlings::Models
