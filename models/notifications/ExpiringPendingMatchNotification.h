#pragma once
// A match with the player runs out of time for the player's move.

#include <cstdint>
#include <string>

#include "base/time/TimeSpan.h"
#include "models/match/MatchType.h"
#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class ExpiringPendingMatchNotification final : public PushNotification {
public:
    ExpiringPendingMatchNotification() = default;
    ExpiringPendingMatchNotification(std::string senderName, std::int32_t matchId, Models::MatchType matchType,
                                     const std::string& opponentName, vx::TimeSpan timeLeft, std::string profile = {});

    std::int32_t MatchId = 0;

    void ReadUserData(const CustomData& data) override;

protected:
    void WriteUserData(UserData& data) const override;
};

} // namespace Vexlings::Models
