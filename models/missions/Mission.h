#pragma once
// A daily or weekly mission of the logged-in player: an amount of something to reach under a set
// of conditions, rewarded with a crate chosen by the mission's difficulty. The server assigns
// them; their times are UTC.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "models/economy/CrateType.h"
#include "models/economy/Currency.h"
#include "models/ITimezoneDependent.h"
#include "models/missions/MissionCondition.h"
#include "models/missions/MissionConditionAssignment.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class Mission : public VexlingsEntity, public ITimezoneDependent {
public:
    // Minutes before its end under which a daily or weekly mission can no longer be exchanged.
    static constexpr std::int32_t REPICK_LIMIT_DAILY = 30;
    static constexpr std::int32_t REPICK_LIMIT_WEEKLY = 300;
    // The price of the first to the fourth exchange, by RepickCount.
    static const std::array<Currency, 4> REPICK_COSTS_DAILY;
    static const std::array<Currency, 4> REPICK_COSTS_WEEKLY;

    // The union of the conditions.
    MissionCondition Type = MissionCondition::None;
    std::vector<MissionConditionAssignment> Conditions;
    std::string Description;
    vx::DateTime StartTime;
    vx::DateTime EndTime;
    // Assigned since the player last looked.
    bool NewlyAssigned = false;
    float UnlockAmount = 0.0f;
    // Picks the crate reward.
    std::int32_t Difficulty = 0;
    // How often the player has exchanged this mission.
    std::uint8_t RepickCount = 0;

    Mission() = default;

    float CurrentAmount() const noexcept { return _currentAmount; }
    // Stored rounded to two decimals, halves to even.
    void SetCurrentAmount(float amount);

    // The assignment of `condition` when the mission's type holds all its bits; false otherwise.
    bool TryGetCondition(MissionCondition condition, MissionConditionAssignment& assignment) const;
    // At most 1.01 days from start to end; longer missions are weekly.
    bool IsDaily() const;
    // The current UTC time is at or after the end.
    bool IsElapsed() const;
    bool IsCompleted() const noexcept { return _currentAmount >= UnlockAmount; }
    float MissingAmount() const noexcept { return UnlockAmount - _currentAmount; }
    // The richest crate whose key count x 5 is at most the difficulty; InvalidOperationException for
    // a difficulty below 5.
    CrateType CrateRewarded() const;
    // Enough minutes remain before the end for the player to exchange the mission.
    bool CanBeExchangedNow() const;

    void AdjustTimezone(double hoursDifference) override;

    static const TypeDescriptor& Describe();

private:
    float _currentAmount = 0.0f;
};

} // namespace Vexlings::Models
