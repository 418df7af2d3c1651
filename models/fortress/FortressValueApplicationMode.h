#pragma once
// How a building element counts in a fortress's value.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(FortressValueApplicationMode, std::uint8_t, (AddValue, 1), (PercentageChange, 2),
        (PercentageChange_HorizontalProximityBased, 4));

} // namespace Vexlings::Models
