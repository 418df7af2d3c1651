#pragma once
// The kinds of thing a purchase request can buy.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(PurchasableEntityType, std::uint8_t, Race, Skin, Fortress, Weapon, Block, FortressDesignSlot, Joint, ColorSet,
        Banner, FortressPurchaseSlots, DailyMissionRepick, WeeklyMissionRepick);

} // namespace Vexlings::Models
