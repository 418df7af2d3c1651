/*
 * Lists the kinds of reward, amounts first.
 */
#pragma once
// What a reward gives.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

// Reward::HasContent tests for kinds after Keys, so amounts belong up to Keys and crates or
// unlocks after it.
VX_ENUM(RewardType, std::uint8_t, Experience, Coins, Gems, Keys, Crate, UnlockedBlock, UnlockedJoint, UnlockedWeapon,
        UnlockedRace, UnlockedSkin, UnlockedFortress, UnlockedFortressDesignSlot, UnlockedColorSet, UnlockedBanner,
        UnlockedFortressPurchaseSlots, UnlockedFeature);

} // namespace Vexlings::Models
