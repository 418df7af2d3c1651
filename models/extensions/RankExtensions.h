#pragma once
// The rank arithmetic of the model helpers: league names and steps, division letters, the
// conversion between rank, division and points and one absolute score, the season index and
// status, copies and differences of standings, the packed form under which the last displayed
// standing is kept in the preferences, and ordinal suffixes.

#include <cstdint>
#include <string>

#include "models/ranking/Rank.h"
#include "models/ranking/RankedSeasonStatus.h"

namespace Vexlings::Models {
class IRankedStatus;
class Player;
class RankedStatus;
class RankedStatusDifference;
} // namespace Vexlings::Models

namespace Vexlings::Models::Extensions::ExtensionMethods {

// "Wooden Fishbone" ... "Golden Banana"; "None" for None. NotSupportedException above Gold.
std::string GetFullName(Rank rank);
// Gold stays Gold; None gives Wood.
Rank GetHigherRank(Rank rank);
// Wood stays Wood; None stays None.
Rank GetLowerRank(Rank rank);

// "A" for 1 to "E" for 5; the empty text for 0; any other value logs an error and gives "?".
std::string GetDivisionName(std::uint8_t division);
// The letter of the standing's division; the empty text for none.
std::string GetDivisionName(const IRankedStatus* details);
// The letter of the player's best achievement division; the empty text for none.
std::string GetDivisionName(const Player* player);

// ((rank - 1) x 5 + (5 - division)) x 100 + division points. ArgumentNullException "details".
float ConvertRankDivisionToAbsolute(const IRankedStatus* details);
// Clamps to 0..2499.99 and sets rank, division and points, in that order.
// ArgumentNullException "details".
void ApplyAbsoluteToRankDivision(IRankedStatus* details, float absolutePoints);

// (Year - 18) x 4 + Season.
std::int32_t GetSeasonIndex(const IRankedStatus* details);
// Year = index / 4 + 18, then Season = index modulo 4.
void ApplySeasonIndex(IRankedStatus* status, std::int32_t index);

// With `isSupposedToBeRunning`, a standing of an earlier season than the current one (or when the
// current season has ended) has PendingRewards; otherwise the zone its points put it in.
RankedSeasonStatus DetermineSeasonStatus(const IRankedStatus* details, bool isSupposedToBeRunning);

// The standings before and after, as copies.
RankedStatusDifference GetDifference(const RankedStatus& finalStatus, const RankedStatus& initialStatus);
// A new standing with the same values, edge fight included when the source carries one.
RankedStatus Clone(const IRankedStatus& status);

// Bits 0-11 the points code (points / 99.99 x 4095, halves to even), bits 13-17 rank x 5 +
// division - 1, bits 18-23 the season index, bits 24-31 the edge-fight status. Each value is kept
// to the width of its field, so that a season index outside 0..63 cannot spill into the rank or
// edge-fight bits. 0 stands for no stored standing. ArgumentNullException "status".
std::int32_t SerializeProgress(const IRankedStatus* status);
// Fills the standing from the packed form. ArgumentNullException "status".
void DeserializeProgress(IRankedStatus* status, std::int32_t serializedProgressInt);
// `length` bits of the integer from bit `lowerStartingPosition` on.
std::uint32_t GetPackedValue(std::uint32_t containingInteger, std::uint8_t lowerStartingPosition, std::uint8_t length);

// "st", "nd", "rd" or "th": 1, 21, 101 "st"; 11, 12, 13, 111 to 113 and negative numbers "th".
std::string GetOrdinalSuffix(std::int32_t number);

} // namespace Vexlings::Models::Extensions::ExtensionMethods
