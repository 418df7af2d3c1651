#pragma once
// What follows a pop-out: nothing, the object switched off, or the object destroyed.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

VX_ENUM(PopOutAction, std::uint8_t, (None, 0), (Deactivate, 1), (Destroy, 2));

} // namespace Vexlings::Game::Battlefield::GUI
