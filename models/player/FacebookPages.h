#pragma once
// The social-network pages a player likes. Bit flags.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(FacebookPages, std::uint8_t, (None, 0), (Quarnet, 1), (Vexlings, 2));

} // namespace Vexlings::Models
