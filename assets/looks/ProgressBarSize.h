#pragma once
// The size class of a bar, which decides its fill margins and its fill sprite.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

VX_ENUM(ProgressBarSize, std::uint8_t, (Small, 0), (Large, 2), (Powerbar, 3));

} // namespace Vexlings::Game::Battlefield::GUI
