#pragma once
// The looping sound a filling progress bar plays while it fills.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(ProgressSoundType, std::uint8_t, (None, 0), (Experience, 1), (Coins, 2))

} // namespace Vexlings::Game::Utils
