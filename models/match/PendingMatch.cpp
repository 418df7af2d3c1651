/*
 * Works out how long a running match can still be resumed and describes the match for its JSON
 * form. IsExpired in the header rests on MinutesRemaining, which reads the expiry that
 * AdjustTimezone moves.
 */
#include "models/match/PendingMatch.h"

#include "models/extensions/DateHelpers.h"
#include "models/json/TypeDescriptor.h"
#include "models/match/Match.h"
#include "models/player/Player.h"

namespace Vexlings::Models {

// With an expiry at 12:00, the result at 12:03 is -3 + 5 = 2 for a random opponent, so the match
// is still open; for a friend's invitation it is -3 + 0, already expired.
double PendingMatch::MinutesRemaining() const {
    // The server's times are UTC: the device's time zone must not move the deadline.
    return (MatchExpiryTime - vx::DateTime::UtcNow()).TotalMinutes() + Match::AutoExpireThreshold(OpponentType);
}

// The shift starts from the stored values, so a second call moves times that have already been
// moved.
void PendingMatch::AdjustTimezone(double hoursDifference) {
    _matchStartTime = Extensions::ExtensionMethods::TimezoneShift(_matchStartTime, hoursDifference);
    MatchExpiryTime = Extensions::ExtensionMethods::TimezoneShift(MatchExpiryTime, hoursDifference);
}

const TypeDescriptor& PendingMatch::Describe() {
    using P = PendingMatch;
    // Private members are listed without their underscore, and Base adds what VexlingsEntity
    // describes.
    static const TypeDescriptor descriptor = TypeDescriptor::For<P>("PendingMatch")
                                                 .Base<VexlingsEntity>()
                                                 .Field("Opponent", &P::_opponent)
                                                 .Field("IsYourTurn", &P::IsYourTurn)
                                                 .Field("MatchExpiryTime", &P::MatchExpiryTime)
                                                 .Field("MatchStartTime", &P::_matchStartTime)
                                                 .Field("IsOpponentPlaying", &P::IsOpponentPlaying)
                                                 .Field("NeedsToBeRewarded", &P::NeedsToBeRewarded)
                                                 .Field("StartingMatchId", &P::_startingMatchId)
                                                 .Field("Type", &P::_type)
                                                 .Field("OpponentType", &P::OpponentType)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
