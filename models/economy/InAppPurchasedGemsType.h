#pragma once
// The in-app gem products.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(InAppPurchasedGemsType, std::uint8_t, (GemsLow, 1), (GemsMedium, 2), (GemsHigh, 4), (GemsExtra, 8));

} // namespace Vexlings::Models
