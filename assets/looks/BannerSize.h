#pragma once
// The two sizes of player banner, each with its own portrait art.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Menu {

VX_ENUM(BannerSize, std::uint8_t, (Small, 0), (Large, 1));

} // namespace Vexlings::Game::Menu
