/*
 * Packs the result of one ranked match into a single integer that
 * RankedStatusDifference::GetLastMatchOutcome builds bit by bit. Separate bits hold the win, the
 * stage of the edge fight, its direction, a changed division and whether a division or a league
 * was at stake. The longer names are sums of those bits, so a finished outcome can be compared
 * with them directly.
 */
#pragma once
// What a ranked match did to the player's standing, as the end-of-match banner and the ranked
// screen tell it: the basic flags and their named combinations.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

// Bit 32 has no name of its own and comes only with 4, as 36. ConqueredNextDivision is 1 + 4 + 8 +
// 32 + 64 + 128 = 237. A loss is the absence of bit 1, so 36 is also contained in the won value
// 37: tell losses apart by equality, not by a flag test.
VX_FLAGS_ENUM(RankedMatchOutcome, std::int32_t, (MatchWon, 1), (EnteredEdgeFight, 2), (PerformedEdgeFight, 4),
              (PromotionZone, 8), (RetrogressionZone, 16), (CategoryChanged, 64), (DivisionRelated, 128),
              (LeagueRelated, 256), (WasDecisiveEdgeFight, 36), (DivisionChanged, 192), (LeagueChanged, 320),
              (SimplyIncreasedDivisionPoints, 1), (SimplyDecreasedDivisionPoints, 0), (EnteredPromotion, 11),
              (EnteredRetrogression, 18), (WonIntermediateEdgeFight, 5), (LostIntermediateEdgeFight, 4),
              (WonIntermediatePromotion, 13), (LostIntermediatePromotion, 12), (WonIntermediateRetrogression, 21),
              (LostIntermediateRetrogression, 20), (WonIntermediateDivisionPromotion, 141),
              (LostIntermediateDivisionPromotion, 140), (LostIntermediateDivisionRetrogression, 148),
              (WonIntermediateLeaguePromotion, 269), (LostIntermediateLeaguePromotion, 268),
              (LostIntermediateLeagueRetrogression, 276), (WonDecisiveEdgeFight, 37), (LostDecisiveEdgeFight, 36),
              (ConqueredNextCategory, 109), (ConqueredNextDivision, 237), (ConqueredNextLeague, 365),
              (RecededToPreviousCategory, 116), (RecededToPreviousDivision, 244), (RecededToPreviousLeague, 372),
              (FailedPromotion, 44), (FailedDivisionPromotion, 172), (FailedLeaguePromotion, 300),
              (AvoidedRetrogression, 53), (AvoidedDivisionRetrogression, 181), (AvoidedLeagueRetrogression, 309),
              (EnteredDivisionPromotion, 139), (EnteredDivisionRetrogression, 146), (EnteredLeaguePromotion, 267),
              (EnteredLeagueRetrogression, 274));

} // namespace Vexlings::Models
