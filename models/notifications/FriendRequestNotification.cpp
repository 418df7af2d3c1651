/*
 * Keeps the friend's id and passes it through the user data under one key, shared by writing and
 * reading, so derived notifications only choose their type and set their texts.
 */
#include "models/notifications/FriendRequestNotification.h"

namespace Vexlings::Models {

FriendRequestNotification::FriendRequestNotification(PushNotificationType type, std::string senderName,
                                                     std::int32_t friendId, std::string profile)
    : PushNotification(type, std::move(senderName), std::move(profile)), FriendId(friendId) {}

void FriendRequestNotification::ReadUserData(const CustomData& data) {
    PushNotification::ReadUserData(data);
    FriendId = ReadInt32(data, "friend_id");
}

void FriendRequestNotification::WriteUserData(UserData& data) const {
    data.emplace_back("friend_id", std::to_string(FriendId));
}

} // namespace Vexlings::Models
