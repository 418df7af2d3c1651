#pragma once
// A message of the game's team, with the title and text it was given.

#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class GenericMessageNotification final : public PushNotification {
public:
    GenericMessageNotification() = default;
    GenericMessageNotification(std::string senderName, std::string title, std::string message, std::string profile = {});
};

} // namespace Vexlings::Models
