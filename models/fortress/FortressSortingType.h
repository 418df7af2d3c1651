#pragma once
// The orders in which the bazaar lists fortresses on sale.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(FortressSortingType, std::uint8_t, NewEntries, TopSellers, Style, Fun, Effectiveness);

} // namespace Vexlings::Models
