#pragma once
// One axis of a position, scale or rotation vector.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(Axis, std::uint8_t, X, Y, Z)

} // namespace Vexlings::Game::Utils
