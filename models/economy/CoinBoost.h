#pragma once
// The coin boost a player took for a match: how much more the match pays, and how many bonus keys.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(CoinBoost, std::uint8_t, (NotAvailable, 0), (Single, 1), (Double, 2), (Triple, 3), (ManualAds, 4),
        (NotUsedYet, 255));

} // namespace Vexlings::Models
