/*
 * Answers what a mission's times and difficulty imply: whether it is daily or weekly, over, still
 * exchangeable, and which crate it earns. None of this is stored; it is worked out from StartTime,
 * EndTime and Difficulty at each call. IsDaily also chooses the limit that CanBeExchangedNow
 * applies.
 */
#include "models/missions/Mission.h"

#include "base/errors/Exception.h"
#include "base/types/Enum.h"
#include "models/extensions/DateHelpers.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/extensions/NumberHelpers.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

namespace Ext = Extensions::ExtensionMethods;

namespace {

// Currency takes coins first and gems second; the other part is left empty rather than zero.
Currency Coins(int amount) { return Currency(vx::Decimal(amount), std::nullopt); }
Currency Gems(int amount) { return Currency(std::nullopt, vx::Decimal(amount)); }

// The single-precision 1.01 days, compared in double precision.
constexpr double kLongestDailyMissionDays = static_cast<double>(1.01f);

} // namespace

// Costs go from coins to gems at the third entry, and each weekly cost below is twice the daily
// one.
const std::array<Currency, 4> Mission::REPICK_COSTS_DAILY = {Coins(10), Coins(40), Gems(1), Gems(4)};
const std::array<Currency, 4> Mission::REPICK_COSTS_WEEKLY = {Coins(20), Coins(80), Gems(2), Gems(8)};

// The JSON form sets the amount through here too, so loaded amounts are rounded like those set in
// code.
void Mission::SetCurrentAmount(float amount) {
    _currentAmount = Ext::RoundToLastTwoDecimalPlaces(amount);
}

// Needs both the flag in Type and an entry in Conditions. On false the assignment is left
// untouched; with duplicates the first entry wins.
bool Mission::TryGetCondition(MissionCondition condition, MissionConditionAssignment& assignment) const {
    if (!vx::HasFlag(Type, condition)) return false;
    for (const MissionConditionAssignment& candidate : Conditions) {
        if (candidate.Condition() != condition) continue;
        assignment = candidate;
        return true;
    }
    return false;
}

bool Mission::IsDaily() const {
    // The margin over one day lets a mission of 24 hours and 10 minutes, about 1.007 days, still
    // count as daily.
    return (EndTime - StartTime).TotalDays() <= kLongestDailyMissionDays;
}

bool Mission::IsElapsed() const {
    return vx::DateTime::UtcNow() >= EndTime;
}

CrateType Mission::CrateRewarded() const {
    bool found = false;
    CrateType best{};
    std::int32_t bestAmount = 0;
    for (const auto& [crate, keys] : Ext::CrateUnlockAmounts()) {
        // A crate qualifies when five times its keys fit into Difficulty: at 27, 5 keys need 25
        // and pass, 6 need 30 and fail. Among those the most keys win, and a tie keeps the earlier
        // crate.
        if (keys * 5 > Difficulty || (found && keys <= bestAmount)) continue;
        found = true;
        best = crate;
        bestAmount = keys;
    }
    // Reached when Difficulty is too low for even the cheapest crate, so callers must expect the
    // exception.
    if (!found) throw vx::InvalidOperationException("Sequence contains no elements");
    return best;
}

bool Mission::CanBeExchangedNow() const {
    const double minutesLeft = (EndTime - vx::DateTime::UtcNow()).TotalMinutes();
    return minutesLeft >= (IsDaily() ? REPICK_LIMIT_DAILY : REPICK_LIMIT_WEEKLY);
}

// Both ends move together; moving one alone would change the length that IsDaily measures.
void Mission::AdjustTimezone(double hoursDifference) {
    StartTime = Ext::TimezoneShift(StartTime, hoursDifference);
    EndTime = Ext::TimezoneShift(EndTime, hoursDifference);
}

const TypeDescriptor& Mission::Describe() {
    using M = Mission;
    static const TypeDescriptor descriptor = TypeDescriptor::For<M>("Mission")
                                                 .Base<VexlingsEntity>()
                                                 .Field("Type", &M::Type)
                                                 .Field("Conditions", &M::Conditions)
                                                 .Field("Description", &M::Description)
                                                 .Field("StartTime", &M::StartTime)
                                                 .Field("EndTime", &M::EndTime)
                                                 .Field("NewlyAssigned", &M::NewlyAssigned)
                                                 .Property("CurrentAmount", &M::CurrentAmount, &M::SetCurrentAmount)
                                                 .Field("UnlockAmount", &M::UnlockAmount)
                                                 .Field("Difficulty", &M::Difficulty)
                                                 .Field("RepickCount", &M::RepickCount)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
