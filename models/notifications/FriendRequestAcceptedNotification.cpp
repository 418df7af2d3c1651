/*
 * Words the message about an accepted request and leaves the friend's id to the base class.
 */
#include "models/notifications/FriendRequestAcceptedNotification.h"

namespace Vexlings::Models {

FriendRequestAcceptedNotification::FriendRequestAcceptedNotification(std::string senderName, std::int32_t friendId,
                                                                     std::string profile)
    : FriendRequestNotification(PushNotificationType::FriendRequestAccepted, std::move(senderName), friendId,
                                std::move(profile)) {
    Title = "Friend request accepted";
    // Uses the base's field because the parameter has already been moved from.
    Text = SenderName + " has added you as a friend. Play with him/her!";
}

} // namespace Vexlings::Models
