#pragma once
// The scenery a race or skin lives in.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(Habitat, std::uint8_t, Jungle, Farm, Tropical, Forest);

} // namespace Vexlings::Models
