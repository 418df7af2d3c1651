/*
 * Announces two free races by putting their names, in the order given, into the text; the names
 * are not kept as fields of their own.
 */
#include "models/notifications/FreeRaceAvailableNotification.h"

namespace Vexlings::Models {

FreeRaceAvailableNotification::FreeRaceAvailableNotification(std::string senderName, const std::string& firstRaceName,
                                                             const std::string& secondRaceName, std::string profile)
    : PushNotification(PushNotificationType::FreeRaceAvailable, std::move(senderName), std::move(profile)) {
    Title = "New free races available!";
    Text = "Go try " + firstRaceName + " and " + secondRaceName;
}

} // namespace Vexlings::Models
