/*
 * Fills in a fixed title and text for the push notification; only the sender name and the profile,
 * both handed to the base, vary.
 */
#include "models/notifications/BazaarFortressRetiredNotification.h"

namespace Vexlings::Models {

BazaarFortressRetiredNotification::BazaarFortressRetiredNotification(std::string senderName, std::string profile)
    : PushNotification(PushNotificationType::BazaarFortressRetired, std::move(senderName), std::move(profile)) {
    Title = "Fortresses revoked from Bazaar";
    Text = "Unfortunately, they just failed against new adjustments: re-validate them now!";
}

} // namespace Vexlings::Models
