/*
 * Builds the notice that a new ranked season has begun, naming the season and year.
 */
#include "models/notifications/Ranked_SeasonStartedNotification.h"

#include "base/text/Format.h"

namespace Vexlings::Models {

Ranked_SeasonStartedNotification::Ranked_SeasonStartedNotification(std::string senderName, Models::Season season,
                                                                   int year, std::string profile)
    : PushNotification(PushNotificationType::Ranked_SeasonStarted, std::move(senderName), std::move(profile)) {
    Title = "New ranked season just started!";
    // Neither value is stored in a field, so after parsing they can be found only in Text.
    Text = vx::Format("Join {0} Season {1} and climb the Ranked Volcano", season, year);
}

} // namespace Vexlings::Models
