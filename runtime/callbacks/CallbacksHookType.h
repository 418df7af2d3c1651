#pragma once
// The kinds of hook of a completion handler, as flags (a handler may forward several kinds).

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

VX_FLAGS_ENUM(CallbacksHookType, std::uint8_t, (None, 0), (Started, 1), (Success, 2), (Failure, 4), (Progress, 8),
              (All, 15));

} // namespace Vexlings::Game::Battlefield::GUI
