/*
 * Holds what random and ranked match invitations share: the opponent's device id and the
 * matchmaking type, stored by the constructor and carried through the custom data. The derived
 * classes add only their type and their texts.
 */
#include "models/notifications/MatchInvitationNotification.h"

#include "base/errors/Exception.h"

namespace Vexlings::Models {

MatchInvitationNotification::MatchInvitationNotification(PushNotificationType type, std::string senderName,
                                                         std::int32_t deviceId, Models::MatchmakingType matchmakingType,
                                                         std::string profile)
    : PushNotification(type, std::move(senderName), std::move(profile)), DeviceId(deviceId),
      MatchmakingType(matchmakingType) {}

void MatchInvitationNotification::ReadUserData(const CustomData& data) {
    // Reads title and text first; a missing one throws before the fields below are touched.
    PushNotification::ReadUserData(data);
    DeviceId = ReadInt32(data, "opponent_device_id");
    const std::string& matchmakingType = Required(data, "matchmaking_type");
    if (!vx::TryParseEnum(matchmakingType, MatchmakingType, true))
        throw vx::FormatException("'" + matchmakingType + "' is not a match-making type");
}

void MatchInvitationNotification::WriteUserData(UserData& data) const {
    data.emplace_back("opponent_device_id", std::to_string(DeviceId));
    // Written as a number, which ReadUserData gets back through TryParseEnum.
    data.emplace_back("matchmaking_type", std::to_string(vx::ToUnderlying(MatchmakingType)));
}

} // namespace Vexlings::Models
