#pragma once
// Where a ranked standing is within its season: competing, in a promotion or retrogression zone of
// a division or a league, or waiting for the rewards of a season that is over. Bit flags.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(RankedSeasonStatus, std::int32_t, (NotPlayingThisSeason, 0), (Competing, 1), (PromotionZone, 2),
              (RetrogressionZone, 4), (LeagueChange, 8), (DivisionChange, 16), (LeaguePromotionZone, 10),
              (LeagueRetrogressionZone, 12), (DivisionPromotionZone, 18), (DivisionRetrogressionZone, 20),
              (PendingRewards, 32));

} // namespace Vexlings::Models
