/*
 * Builds the invitation to a ranked match, which differs from the random one in its type and
 * wording; storage and custom data come from the shared base.
 */
#include "models/notifications/RankedMatchInvitationNotification.h"

#include "models/extensions/TextHelpers.h"

namespace Vexlings::Models {

RankedMatchInvitationNotification::RankedMatchInvitationNotification(std::string senderName,
                                                                     Extensions::Gender opponentGender,
                                                                     std::int32_t deviceId,
                                                                     Models::MatchmakingType matchmakingType,
                                                                     std::string profile)
    : MatchInvitationNotification(PushNotificationType::RankedMatchInvitation, std::move(senderName), deviceId,
                                  matchmakingType, std::move(profile)) {
    Title = "A Ranked challenge awaits!";
    // The gender is used up here: it selects the pronoun and is not kept as a field, so the custom
    // data has no entry of its own for it.
    Text = "Somebody wants to play a Ranked match: fight " + Extensions::ExtensionMethods::HimHer(opponentGender) + "!";
}

} // namespace Vexlings::Models
