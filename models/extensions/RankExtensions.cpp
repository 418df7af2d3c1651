/*
 * Turns a ranked standing into names, an absolute score, a season zone and a packed integer, and
 * reads the score and the integer back. Divisions count down from 5 to 1 as a player climbs, so
 * the arithmetic keeps inverting them. ConvertRankDivisionToAbsolute mirrors
 * ApplyAbsoluteToRankDivision, and SerializeProgress mirrors DeserializeProgress; a change to one
 * side needs the matching change on the other. Functions that take a standing by pointer throw on
 * null, except GetDivisionName, which gives an empty text.
 */
#include "models/extensions/RankExtensions.h"

#include <algorithm>
#include <cmath>

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "engine/core/Debug.h"
#include "runtime/ValueHelpers.h"
#include "models/player/Player.h"
#include "models/ranking/RankedStatus.h"
#include "models/ranking/RankedStatusDifference.h"
#include "models/ranking/SeasonDetails.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

namespace {

// Full points are 99.99, just under the gap of 100, so a full division never converts to the same
// score as the next division with no points.
constexpr float kMaxPoints = RankedStatus::DIVISION_MAX_POINTS;
constexpr float kLeaguePoints = RankedStatus::LEAGUE_POINTS;
constexpr float kDivisionGap = RankedStatus::DIVISION_GAP;
// Also serves as the number of leagues from Wood to Gold where the absolute score is capped.
constexpr int kDivisionCount = RankedStatus::DIVISION_COUNT;
// The largest value that fits the 12 bits of kPointsField; the two must change together.
constexpr float kPointsCodeRange = 4095.0f;
// The top of Gold: division 1 with full points.
constexpr float kTopAbsolutePoints = 2499.99f;

// Fields of the packed progress: first bit and width.
struct PackedField {
    std::uint8_t start;
    std::uint8_t length;
};
// The layout of integers that are already stored: moving or resizing a field makes older values
// decode wrongly. No field covers bit 12.
constexpr PackedField kPointsField{0, 12};
// Five bits hold 0 to 31; the highest code in use is Gold with division 5, 5 x 5 + 5 - 1 = 29.
constexpr PackedField kRankDivisionField{13, 5};
// Six bits hold the indices 0 to 63, which are the years 18 to 33 with four seasons each.
constexpr PackedField kSeasonField{18, 6};
constexpr PackedField kEdgeFightField{24, 8};

std::uint32_t Mask(std::uint8_t length) {
    // Shifting a 32-bit value by 32 is undefined, so the full width is handled apart. A length of
    // 5 gives 32 - 1 = 31.
    return length >= 32 ? 0xFFFFFFFFu : (1u << length) - 1u;
}

std::uint32_t Pack(PackedField field, std::int64_t value) {
    // The mask comes before the shift, so an oversized or negative value loses its high bits
    // instead of changing the neighbouring fields.
    return (static_cast<std::uint32_t>(value) & Mask(field.length)) << field.start;
}

} // namespace

std::string GetFullName(Rank rank) {
    switch (rank) {
    case Rank::None: return "None";
    case Rank::Wood: return "Wooden Fishbone";
    case Rank::Iron: return "Iron Horseshoe";
    case Rank::Bronze: return "Bronze Acorn";
    case Rank::Silver: return "Silver Starfish";
    case Rank::Gold: return "Golden Banana";
    }
    throw ThrowNotSupportedException(rank);
}

Rank GetHigherRank(Rank rank) {
    if (rank == Rank::Gold) return Rank::Gold;
    return static_cast<Rank>(vx::ToUnderlying(rank) + 1);
}

Rank GetLowerRank(Rank rank) {
    if (rank == Rank::None || rank == Rank::Wood) return rank;
    return static_cast<Rank>(vx::ToUnderlying(rank) - 1);
}

std::string GetDivisionName(std::uint8_t division) {
    switch (division) {
    case 0: return {};
    case 1: return "A";
    case 2: return "B";
    case 3: return "C";
    case 4: return "D";
    case 5: return "E";
    default:
        // Unlike an unknown rank, an unknown division does not throw: the caller still gets a text
        // to show.
        Engine::Debug::LogError(vx::Format("Division '{0}' is not supported in GetDivisionName()", division));
        return "?";
    }
}

std::string GetDivisionName(const IRankedStatus* details) {
    return details == nullptr ? std::string() : GetDivisionName(details->Division());
}

std::string GetDivisionName(const Player* player) {
    return player == nullptr ? std::string() : GetDivisionName(player->AchievementDivision);
}

float ConvertRankDivisionToAbsolute(const IRankedStatus* details) {
    if (details == nullptr) throw vx::ArgumentNullException("details");
    // Bronze (3), division 3 with 34.5 points: (3 - 1) x 5 + (5 - 3) = 12 steps, so 1200 + 34.5 =
    // 1234.5.
    const float steps = static_cast<float>((vx::ToUnderlying(details->Rank()) - 1) * kDivisionCount +
                                           (kDivisionCount - details->Division()));
    return steps * kDivisionGap + details->DivisionPoints();
}

void ApplyAbsoluteToRankDivision(IRankedStatus* details, float absolutePoints) {
    if (details == nullptr) throw vx::ArgumentNullException("details");
    // NaN as well as negative values start at the bottom.
    if (!(absolutePoints >= 0.0f)) absolutePoints = 0.0f;
    // Without this cap a score of 2500 would give rank 6, one past Gold. It also catches infinity,
    // for which fmod would give NaN.
    if (absolutePoints >= kLeaguePoints * kDivisionCount) absolutePoints = kTopAbsolutePoints;
    // 1234.5 leaves 234.5 within the league: floor(1234.5 / 500) + 1 = 3 is Bronze, 5 -
    // floor(234.5 / 100) = 3 is the division, and 34.5 points remain.
    const float withinLeague = std::fmod(absolutePoints, kLeaguePoints);
    details->SetRank(static_cast<Rank>(static_cast<int>(std::floor(absolutePoints / kLeaguePoints)) + 1));
    details->SetDivision(static_cast<std::uint8_t>(kDivisionCount - static_cast<int>(std::floor(withinLeague / kDivisionGap))));
    details->SetDivisionPoints(std::fmod(withinLeague, kDivisionGap));
}

std::int32_t GetSeasonIndex(const IRankedStatus* details) {
    if (details == nullptr) throw vx::ArgumentNullException("details");
    // Numbers the seasons consecutively from year 18, so that comparing two indices compares two
    // seasons. Year 20 with season value 2 gives 2 x 4 + 2 = 10.
    return (static_cast<std::int32_t>(details->Year()) - 18) * 4 + static_cast<std::int32_t>(details->Season());
}

void ApplySeasonIndex(IRankedStatus* status, std::int32_t index) {
    if (status == nullptr) throw vx::ArgumentNullException("status");
    // Expects an index of 0 or more, since division and remainder of a negative one would not
    // yield a valid season. 10 gives year 10 / 4 + 18 = 20 and season 2.
    status->SetYear(static_cast<std::uint8_t>(index / 4 + 18));
    status->SetSeason(static_cast<Season>(index % 4));
}

RankedSeasonStatus DetermineSeasonStatus(const IRankedStatus* details, bool isSupposedToBeRunning) {
    if (details == nullptr) throw vx::ArgumentNullException("details");
    if (isSupposedToBeRunning) {
        const auto current = SeasonDetails::Current();
        // Pending rewards take precedence over the zones: once the season is over, the points no
        // longer matter.
        if (GetSeasonIndex(details) < current->Index() || current->EndingDay() < vx::DateTime::UtcNow())
            return RankedSeasonStatus::PendingRewards;
    }
    if (const auto* edge = dynamic_cast<const IRankedStatusWithEdgeFight*>(details)) {
        // A standing that can carry an edge fight but has neither elapsed time nor a status counts
        // as competing, even with its points at either limit.
        if (!edge->EdgeFightElapsedTime() && edge->EdgeFightStatus() == 0) return RankedSeasonStatus::Competing;
    }
    // At zero points the lowest division, 5, risks the league itself; the higher divisions risk
    // only a division. The upper limit below mirrors this with division 1.
    if (details->DivisionPoints() <= 0.0f)
        return details->Division() > 4 ? RankedSeasonStatus::LeagueRetrogressionZone : RankedSeasonStatus::DivisionRetrogressionZone;
    if (details->DivisionPoints() >= kMaxPoints)
        return details->Division() < 2 ? RankedSeasonStatus::LeaguePromotionZone : RankedSeasonStatus::DivisionPromotionZone;
    return RankedSeasonStatus::Competing;
}

RankedStatusDifference GetDifference(const RankedStatus& finalStatus, const RankedStatus& initialStatus) {
    // The constructor takes the initial standing first, the reverse of this function's parameters.
    return RankedStatusDifference(&initialStatus, &finalStatus);
}

RankedStatus Clone(const IRankedStatus& status) {
    RankedStatus copy;
    copy.SetRank(status.Rank());
    copy.SetDivision(status.Division());
    copy.SetDivisionPoints(status.DivisionPoints());
    copy.SetSeason(status.Season());
    copy.SetYear(status.Year());
    // The edge fight sits on a separate interface, so a source without it leaves those two values
    // of the copy as constructed.
    if (const auto* edge = dynamic_cast<const IRankedStatusWithEdgeFight*>(&status)) {
        copy.SetEdgeFightElapsedTime(edge->EdgeFightElapsedTime());
        copy.SetEdgeFightStatus(edge->EdgeFightStatus());
    }
    return copy;
}

std::int32_t SerializeProgress(const IRankedStatus* status) {
    if (status == nullptr) throw vx::ArgumentNullException("status");
    const float points = std::clamp(status->DivisionPoints(), 0.0f, kMaxPoints);
    // 50 points become 50 / 99.99 x 4095 = 2047.7, rounded to 2048, which reads back as about
    // 50.007. One code step is about 0.024 points, so a round trip is close but not exact.
    const auto pointsCode = static_cast<std::int64_t>(std::nearbyint(points / kMaxPoints * kPointsCodeRange));
    // A standing without a rank or a division (a player who never played ranked) has code 0, which
    // reads back as no rank: rank x 5 + division - 1 would give -1, whose low bits read as a sixth
    // rank that no name exists for.
    const bool ranked = status->Rank() != Rank::None && status->Division() >= 1 && status->Division() <= kDivisionCount;
    // Bronze (3) with division 3 gives 3 x 5 + 3 - 1 = 17; reading back, 17 / 5 = 3 and 17 % 5 + 1
    // = 3.
    const std::int64_t rankDivision =
        ranked ? static_cast<std::int64_t>(vx::ToUnderlying(status->Rank())) * kDivisionCount + status->Division() - 1 : 0;
    std::uint32_t packed = Pack(kPointsField, pointsCode) | Pack(kRankDivisionField, rankDivision) |
                           Pack(kSeasonField, GetSeasonIndex(status));
    if (const auto* edge = dynamic_cast<const IRankedStatusWithEdgeFight*>(status))
        packed |= Pack(kEdgeFightField, edge->EdgeFightStatus());
    return static_cast<std::int32_t>(packed);
}

void DeserializeProgress(IRankedStatus* status, std::int32_t serializedProgressInt) {
    if (status == nullptr) throw vx::ArgumentNullException("status");
    // Unsigned, so that an edge-fight status of 128 or more, which sets the sign bit, shifts down
    // without sign extension.
    const auto packed = static_cast<std::uint32_t>(serializedProgressInt);
    const std::uint32_t rankDivision = GetPackedValue(packed, kRankDivisionField.start, kRankDivisionField.length);
    const auto rank = static_cast<Rank>(rankDivision / kDivisionCount);
    // No rank has no division either.
    status->SetDivision(rank == Rank::None ? std::uint8_t{0} : static_cast<std::uint8_t>(rankDivision % kDivisionCount + 1));
    status->SetRank(rank);
    ApplySeasonIndex(status, static_cast<std::int32_t>(GetPackedValue(packed, kSeasonField.start, kSeasonField.length)));
    const float code = static_cast<float>(GetPackedValue(packed, kPointsField.start, kPointsField.length));
    status->SetDivisionPoints(std::min(code / kPointsCodeRange * kMaxPoints, kMaxPoints));
    // Only the status is restored; the elapsed time is not part of the packed form and stays as it
    // was.
    if (auto* edge = dynamic_cast<IRankedStatusWithEdgeFight*>(status))
        edge->SetEdgeFightStatus(static_cast<std::uint8_t>(GetPackedValue(packed, kEdgeFightField.start, kEdgeFightField.length)));
}

std::uint32_t GetPackedValue(std::uint32_t containingInteger, std::uint8_t lowerStartingPosition, std::uint8_t length) {
    // The modulo keeps the shift below 32, where it is defined; position 32 therefore reads from
    // bit 0 again.
    return (containingInteger >> (lowerStartingPosition % 32)) & Mask(length);
}

std::string GetOrdinalSuffix(std::int32_t number) {
    if (number < 0) return "th";
    // The teens are checked before the last digit: 112 ends in 12 and gives "th", while 122 ends
    // in 22 and goes on to "nd".
    const std::int32_t lastTwo = number % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return "th";
    switch (number % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
