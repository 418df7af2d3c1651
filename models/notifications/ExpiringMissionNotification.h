#pragma once
// A mission of the player is about to expire.

#include <cstdint>

#include "base/time/TimeSpan.h"
#include "models/notifications/PushNotification.h"

namespace Vexlings::Models {

class ExpiringMissionNotification final : public PushNotification {
public:
    ExpiringMissionNotification();
    // `completionRatio` from 0 to 1.
    ExpiringMissionNotification(std::string senderName, std::int32_t missionId, bool isDaily, double completionRatio,
                                vx::TimeSpan timeLeft, std::string profile = {});

    std::int32_t MissionId = 0;

    void ReadUserData(const CustomData& data) override;

protected:
    void WriteUserData(UserData& data) const override;
};

} // namespace Vexlings::Models
