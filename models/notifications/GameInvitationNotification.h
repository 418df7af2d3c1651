#pragma once
// A friend invites the player to a match, or is ready for the match the player invited him to.

#include <cstdint>

#include "models/match/MatchType.h"
#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class GameInvitationNotification final : public PushNotification {
public:
    GameInvitationNotification() = default;
    GameInvitationNotification(std::string senderName, std::int32_t playerId, bool newInvitation,
                               Models::MatchType matchType, std::string profile = {});

    std::int32_t PlayerId = 0;
    bool NewInvitation = false;
    Models::MatchType MatchType = Models::MatchType::Invalid;

    void ReadUserData(const CustomData& data) override;

protected:
    void WriteUserData(UserData& data) const override;
};

} // namespace Vexlings::Models
