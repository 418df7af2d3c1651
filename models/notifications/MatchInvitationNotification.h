#pragma once
// Base of the two match-making invitations: the device of the player looking for a fight and the
// kind of match.

#include <cstdint>

#include "models/match/MatchmakingType.h"
#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class MatchInvitationNotification : public PushNotification {
public:
    std::int32_t DeviceId = 0;
    Models::MatchmakingType MatchmakingType = Models::MatchmakingType::Invalid;

    void ReadUserData(const CustomData& data) override;

protected:
    MatchInvitationNotification() = default;
    MatchInvitationNotification(PushNotificationType type, std::string senderName, std::int32_t deviceId,
                                Models::MatchmakingType matchmakingType, std::string profile);

    void WriteUserData(UserData& data) const override;
};

} // namespace Vexlings::Models
