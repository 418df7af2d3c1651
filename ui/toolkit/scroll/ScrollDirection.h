#pragma once
// The axis a carousel of cards scrolls along.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

VX_ENUM(ScrollDirection, std::uint8_t, (Horizontal, 0), (Vertical, 1));

} // namespace Vexlings::Game::Battlefield::GUI
