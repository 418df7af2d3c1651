#pragma once
// The three fighters of a side; every side has at most one of each.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(AnimalType, std::uint8_t, (Small, 1), (Fat, 2), (Tall, 3));

} // namespace Vexlings::Models
