/*
 * Builds, reads and writes the notice that an opponent is back in a match. Three integers travel
 * in the custom data next to the common keys, and both directions must use the same key names.
 */
#include "models/notifications/MatchResumedNotification.h"

namespace Vexlings::Models {

MatchResumedNotification::MatchResumedNotification(std::string senderName, std::int32_t matchId,
                                                   std::int32_t firstMatchOfTheStreak, std::int32_t opponentId,
                                                   std::string profile)
    : PushNotification(PushNotificationType::MatchResumed, std::move(senderName), std::move(profile)),
      MatchId(matchId), FirstMatchOfTheStreak(firstMatchOfTheStreak), OpponentId(opponentId) {
    Title = "Match resumed";
    // Built from the member, since senderName was moved into the base.
    Text = "Do you want to join " + SenderName + "?";
}

void MatchResumedNotification::ReadUserData(const CustomData& data) {
    PushNotification::ReadUserData(data);
    // Each of these keys is required: an absent one throws KeyNotFoundException and a text that is
    // no 32-bit integer throws too.
    MatchId = ReadInt32(data, "match_id");
    FirstMatchOfTheStreak = ReadInt32(data, "first_match_of_the_streak");
    OpponentId = ReadInt32(data, "opponent_id");
}

void MatchResumedNotification::WriteUserData(UserData& data) const {
    data.emplace_back("match_id", std::to_string(MatchId));
    data.emplace_back("first_match_of_the_streak", std::to_string(FirstMatchOfTheStreak));
    data.emplace_back("opponent_id", std::to_string(OpponentId));
}

} // namespace Vexlings::Models
