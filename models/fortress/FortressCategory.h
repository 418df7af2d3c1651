#pragma once
// The value class of a fortress; a match allows the categories up to a limit.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(FortressCategory, std::uint8_t, (Invalid, 0), (Blockhouse, 1), (Keep, 2), (Stronghold, 4), (All, 7));

} // namespace Vexlings::Models
