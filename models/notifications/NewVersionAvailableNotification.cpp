/*
 * Builds the announcement of a new game version, with a fixed title and a text that includes the
 * release type.
 */
#include "models/notifications/NewVersionAvailableNotification.h"

namespace Vexlings::Models {

NewVersionAvailableNotification::NewVersionAvailableNotification(std::string senderName, std::string releaseTypeText,
                                                                 std::string profile)
    : PushNotification(PushNotificationType::NewVersionAvailable, std::move(senderName), std::move(profile)) {
    Title = "New features in Vexlings!";
    // With " major " the text starts "A new major version has".
    Text = "A new" + releaseTypeText + "version has just been released! Update it now to discover all new stuff";
}

} // namespace Vexlings::Models
