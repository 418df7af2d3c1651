/*
 * Provides the log text of a reported match result and the field table that carries the whole
 * report.
 */
#include "models/match/EndgameStatus.h"

#include "base/text/Format.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

// MissionProgress is left out of the text. The damage total has a long run of decimals, so small
// differences between two devices' totals can be seen.
std::string EndgameStatus::ToString() const {
    return vx::Format("Match: {0}, Winning Player: {1}, Total Damage Inflicted: {2:0.00000000000})", MatchId,
                      WinningPlayerId, TotalDamageInflicted);
}

const TypeDescriptor& EndgameStatus::Describe() {
    using E = EndgameStatus;
    // The quoted names are independent of the C++ members: renaming a member leaves its described
    // name as it was.
    static const TypeDescriptor descriptor = TypeDescriptor::For<E>("EndgameStatus")
                                                 .Field("MatchId", &E::MatchId)
                                                 .Field("WinningPlayerId", &E::WinningPlayerId)
                                                 .Field("TotalDamageInflicted", &E::TotalDamageInflicted)
                                                 .Field("MissionProgress", &E::MissionProgress)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
