#pragma once
// Somebody looks for a ranked match with the player.

#include "models/extensions/Gender.h"
#include "models/notifications/MatchInvitationNotification.h"

namespace Vexlings::Models {

class RankedMatchInvitationNotification final : public MatchInvitationNotification {
public:
    RankedMatchInvitationNotification() = default;
    // `opponentGender` chooses the pronoun of the text.
    RankedMatchInvitationNotification(std::string senderName, Extensions::Gender opponentGender, std::int32_t deviceId,
                                      Models::MatchmakingType matchmakingType, std::string profile = {});
};

} // namespace Vexlings::Models
