/*
 * Describes a match already played for its JSON form and moves its two times between time zones.
 */
#include "models/match/RecentMatch.h"

#include "models/extensions/DateHelpers.h"
#include "models/json/TypeDescriptor.h"
#include "models/player/Player.h"

namespace Vexlings::Models {

// Start and end get the same difference, so they stay on one clock and can still be compared. The
// shift works on the stored values, so calling it again moves them further.
void RecentMatch::AdjustTimezone(double hoursDifference) {
    _matchStartTime = Extensions::ExtensionMethods::TimezoneShift(_matchStartTime, hoursDifference);
    MatchEndTime = Extensions::ExtensionMethods::TimezoneShift(MatchEndTime, hoursDifference);
}

const TypeDescriptor& RecentMatch::Describe() {
    using R = RecentMatch;
    // Built once, on the first call. The opponent, start time, starting match and kind are private
    // members listed under names without the underscore, and Base adds the part described by
    // VexlingsEntity.
    static const TypeDescriptor descriptor = TypeDescriptor::For<R>("RecentMatch")
                                                 .Base<VexlingsEntity>()
                                                 .Field("Opponent", &R::_opponent)
                                                 .Field("MatchEndTime", &R::MatchEndTime)
                                                 .Field("MatchStartTime", &R::_matchStartTime)
                                                 .Field("YouWon", &R::YouWon)
                                                 .Field("Status", &R::Status)
                                                 .Field("StartingMatchId", &R::_startingMatchId)
                                                 .Field("Type", &R::_type)
                                                 .Field("OpponentType", &R::OpponentType)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
