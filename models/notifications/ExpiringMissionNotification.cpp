/*
 * Builds the reminder text for a mission close to its end and carries the mission's id through the
 * notification's user data. Writing and reading must use the same key, or the id is lost on the
 * way.
 */
#include "models/notifications/ExpiringMissionNotification.h"

#include "base/text/Format.h"

namespace Vexlings::Models {

ExpiringMissionNotification::ExpiringMissionNotification() {
    Type = PushNotificationType::ExpiringMission;
    Profile = std::string(DEFAULT_PROFILE);
}

ExpiringMissionNotification::ExpiringMissionNotification(std::string senderName, std::int32_t missionId, bool isDaily,
                                                         double completionRatio, vx::TimeSpan timeLeft,
                                                         std::string profile)
    : PushNotification(PushNotificationType::ExpiringMission, std::move(senderName), std::move(profile)),
      MissionId(missionId) {
    Title = std::string("A ") + (isDaily ? "daily" : "weekly") + " mission is about to expire";
    // A ratio of 0.75 reads as 75%. The cast drops the fraction: 5.9 hours show as 5, and less
    // than one hour as 0.
    Text = vx::Format("and it's {0:0%} completed! {1} hours left", completionRatio,
                      static_cast<std::int64_t>(timeLeft.TotalHours()));
}

void ExpiringMissionNotification::ReadUserData(const CustomData& data) {
    // The base reads its own data first, then the id is added.
    PushNotification::ReadUserData(data);
    MissionId = ReadInt32(data, "mission_id");
}

void ExpiringMissionNotification::WriteUserData(UserData& data) const {
    data.emplace_back("mission_id", std::to_string(MissionId));
}

} // namespace Vexlings::Models
