/*
 * Connects the stored standing to the shared rank helpers and to serialization. The derived values
 * are worked out from the current fields at each call and nothing is cached, so they follow every
 * setter at once. Writing absolute points goes the other way and changes the stored fields.
 */
#include "models/ranking/RankedStatus.h"

#include "models/extensions/RankExtensions.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

namespace Ext = Extensions::ExtensionMethods;

float RankedStatus::AbsoluteRankedPoints() const {
    return Ext::ConvertRankDivisionToAbsolute(this);
}

void RankedStatus::SetAbsoluteRankedPoints(float absolutePoints) {
    Ext::ApplyAbsoluteToRankDivision(this, absolutePoints);
}

// RankedStatusDifference asks the same helper with false instead, so the two can classify one
// standing differently.
RankedSeasonStatus RankedStatus::SeasonStatus() const {
    return Ext::DetermineSeasonStatus(this, true);
}

std::int32_t RankedStatus::SeasonIndex() const {
    return Ext::GetSeasonIndex(this);
}

const TypeDescriptor& RankedStatus::Describe() {
    using R = RankedStatus;
    // Built once, on the first call, and then shared. The quoted names are independent of the
    // members, so renaming a member leaves them unchanged.
    static const TypeDescriptor descriptor = TypeDescriptor::For<R>("RankedStatus")
                                                 .Base<VexlingsEntity>()
                                                 .Field("Year", &R::_year)
                                                 .Field("Season", &R::_season)
                                                 .Field("Rank", &R::_rank)
                                                 .Field("Division", &R::_division)
                                                 .Field("DivisionPoints", &R::_divisionPoints)
                                                 .Field("EdgeFightElapsedTime", &R::_edgeFightElapsedTime)
                                                 .Field("EdgeFightStatus", &R::_edgeFightStatus)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
