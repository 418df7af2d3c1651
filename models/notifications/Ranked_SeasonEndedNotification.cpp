/*
 * Builds the notice that a ranked season has ended and a reward can be collected.
 */
#include "models/notifications/Ranked_SeasonEndedNotification.h"

#include "base/text/Format.h"

namespace Vexlings::Models {

Ranked_SeasonEndedNotification::Ranked_SeasonEndedNotification(std::string senderName, Models::Season season, int year,
                                                               std::string profile)
    : PushNotification(PushNotificationType::Ranked_SeasonEnded, std::move(senderName), std::move(profile)) {
    Title = "Ranked season just ended!";
    // Season and year live on only inside this text; year 2020 gives an ending of "Season 2020".
    Text = vx::Format("Collect your reward for participating in {0} Season {1}", season, year);
}

} // namespace Vexlings::Models
