#pragma once
// How a fired projectile flies.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(TrajectoryType, std::uint8_t, Unknown, Normal, Straight);

} // namespace Vexlings::Models
