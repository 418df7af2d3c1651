#pragma once
// Someone asks the player for friendship.

#include "models/notifications/FriendRequestNotification.h"

namespace Vexlings::Models {

class FriendRequestReceivedNotification final : public FriendRequestNotification {
public:
    FriendRequestReceivedNotification() = default;
    FriendRequestReceivedNotification(std::string senderName, std::int32_t friendId, std::string profile = {});
};

} // namespace Vexlings::Models
