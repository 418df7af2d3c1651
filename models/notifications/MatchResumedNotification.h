/*
 * Declares the match-resumed notification, which adds three match-related integers to the common
 * title and text.
 */
#pragma once
// An opponent has come back to a match with the player.

#include <cstdint>

#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class MatchResumedNotification final : public PushNotification {
public:
    MatchResumedNotification() = default;
    MatchResumedNotification(std::string senderName, std::int32_t matchId, std::int32_t firstMatchOfTheStreak,
                             std::int32_t opponentId, std::string profile = {});

    // These three stay 0 in a default-built object until ReadUserData fills them, as happens
    // inside PushNotification::Parse.
    std::int32_t MatchId = 0;
    std::int32_t FirstMatchOfTheStreak = 0;
    std::int32_t OpponentId = 0;

    void ReadUserData(const CustomData& data) override;

protected:
    void WriteUserData(UserData& data) const override;
};

} // namespace Vexlings::Models
