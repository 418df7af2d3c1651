/*
 * Builds the invitation to a random match: the base stores device id and matchmaking type, and
 * this constructor adds the texts.
 */
#include "models/notifications/RandomMatchInvitationNotification.h"

#include "models/extensions/TextHelpers.h"

namespace Vexlings::Models {

RandomMatchInvitationNotification::RandomMatchInvitationNotification(std::string senderName,
                                                                     Extensions::Gender opponentGender,
                                                                     std::int32_t deviceId,
                                                                     Models::MatchmakingType matchmakingType,
                                                                     std::string profile)
    : MatchInvitationNotification(PushNotificationType::RandomMatchInvitation, std::move(senderName), deviceId,
                                  matchmakingType, std::move(profile)) {
    Title = "Wanna play?";
    // The text says "Somebody" and does not use SenderName. The gender only picks the pronoun and
    // is not stored, so a receiver sees it just in the finished text.
    Text = "Somebody is looking for a fight: challenge " + Extensions::ExtensionMethods::HimHer(opponentGender) + "!";
}

} // namespace Vexlings::Models
