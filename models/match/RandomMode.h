#pragma once
// How random picks assign the players' compositions: independently, or the same for both sides.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(RandomMode, std::int32_t, (Normal, 0), (Mirrored, 1));

} // namespace Vexlings::Models
