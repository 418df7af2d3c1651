#pragma once
// The side of a player in the battle: the left player and the right player.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Models {

VX_ENUM(ScreenSide, std::uint8_t, (LeftSide, 0), (RightSide, 1));

} // namespace Vexlings::Models
