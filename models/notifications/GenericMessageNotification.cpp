/*
 * Builds a message whose title and text come from the caller, and adds no custom data beyond the
 * common keys.
 */
#include "models/notifications/GenericMessageNotification.h"

namespace Vexlings::Models {

GenericMessageNotification::GenericMessageNotification(std::string senderName, std::string title, std::string message,
                                                       std::string profile)
    : PushNotification(PushNotificationType::GenericMessage, std::move(senderName), std::move(profile)) {
    // Both strings are stored unchanged, even when empty.
    Title = std::move(title);
    Text = std::move(message);
}

} // namespace Vexlings::Models
