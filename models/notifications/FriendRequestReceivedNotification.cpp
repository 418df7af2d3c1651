/*
 * Builds the notice of an incoming friend request; the base constructor takes type, sender, friend
 * id and profile, then title and text are filled in.
 */
#include "models/notifications/FriendRequestReceivedNotification.h"

namespace Vexlings::Models {

FriendRequestReceivedNotification::FriendRequestReceivedNotification(std::string senderName, std::int32_t friendId,
                                                                     std::string profile)
    : FriendRequestNotification(PushNotificationType::FriendRequestReceived, std::move(senderName), friendId,
                                std::move(profile)) {
    Title = "New friend request";
    // Uses the member because the parameter senderName has already been moved from.
    Text = "Do you want to add " + SenderName + " as a friend?";
}

} // namespace Vexlings::Models
