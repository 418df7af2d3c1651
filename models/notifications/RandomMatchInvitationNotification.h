#pragma once
// Somebody looks for a random match with the player.

#include "models/extensions/Gender.h"
#include "models/notifications/MatchInvitationNotification.h"

namespace Vexlings::Models {

class RandomMatchInvitationNotification final : public MatchInvitationNotification {
public:
    RandomMatchInvitationNotification() = default;
    // `opponentGender` chooses the pronoun of the text.
    RandomMatchInvitationNotification(std::string senderName, Extensions::Gender opponentGender, std::int32_t deviceId,
                                      Models::MatchmakingType matchmakingType, std::string profile = {});
};

} // namespace Vexlings::Models
