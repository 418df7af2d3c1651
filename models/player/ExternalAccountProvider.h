#pragma once
// The outside accounts a player has linked to the game account. Bit flags.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(ExternalAccountProvider, std::uint8_t, (Undefined, 0), (Facebook, 1), (Google, 2), (Apple, 4));

} // namespace Vexlings::Models
