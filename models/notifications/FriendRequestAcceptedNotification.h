#pragma once
// Someone accepted the player's friendship request.

#include "models/notifications/FriendRequestNotification.h"

namespace Vexlings::Models {

class FriendRequestAcceptedNotification final : public FriendRequestNotification {
public:
    FriendRequestAcceptedNotification() = default;
    FriendRequestAcceptedNotification(std::string senderName, std::int32_t friendId, std::string profile = {});
};

} // namespace Vexlings::Models
