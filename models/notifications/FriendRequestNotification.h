#pragma once
// Base of the two friendship notifications: the friend they are about.

#include <cstdint>

#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class FriendRequestNotification : public PushNotification {
public:
    std::int32_t FriendId = 0;

    void ReadUserData(const CustomData& data) override;

protected:
    FriendRequestNotification() = default;
    FriendRequestNotification(PushNotificationType type, std::string senderName, std::int32_t friendId,
                              std::string profile);

    void WriteUserData(UserData& data) const override;
};

} // namespace Vexlings::Models
