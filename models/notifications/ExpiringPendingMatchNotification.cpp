/*
 * Builds the warning that a match is running out of time and carries the match id through the user
 * data, so that the receiving side can tell which match is meant. The id is written as text and
 * read back as a number under the same key.
 */
#include "models/notifications/ExpiringPendingMatchNotification.h"

#include "base/text/Format.h"

namespace Vexlings::Models {

ExpiringPendingMatchNotification::ExpiringPendingMatchNotification(std::string senderName, std::int32_t matchId,
                                                                   Models::MatchType matchType,
                                                                   const std::string& opponentName,
                                                                   vx::TimeSpan timeLeft, std::string profile)
    : PushNotification(PushNotificationType::ExpiringPendingMatch, std::move(senderName), std::move(profile)),
      MatchId(matchId) {
    // Cuts off started minutes: 1.9 gives "1 minute", and 30 seconds give "0 minutes", since only
    // exactly 1 takes the singular.
    const auto minutes = static_cast<std::int64_t>(timeLeft.TotalMinutes());
    Title = vx::Format("A {0} against {1} is expiring!", matchType, opponentName);
    Text = vx::Format("You have {0} minute{1} to make your move, or you'll lose this match", minutes,
                      minutes == 1 ? "" : "s");
}

void ExpiringPendingMatchNotification::ReadUserData(const CustomData& data) {
    PushNotification::ReadUserData(data);
    MatchId = ReadInt32(data, "match_id");
}

void ExpiringPendingMatchNotification::WriteUserData(UserData& data) const {
    data.emplace_back("match_id", std::to_string(MatchId));
}

} // namespace Vexlings::Models
