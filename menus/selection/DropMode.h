#pragma once
// What a drop zone does with an element released over it: sends it back (Disabled, DoNotReplace),
// sends what it holds back and takes the new one (Replace), or takes it beside the others (Stack).

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI::Controls {

VX_ENUM(DropMode, std::uint8_t, (Disabled, 0), (DoNotReplace, 1), (Replace, 2), (Stack, 3));

} // namespace Vexlings::Game::Battlefield::GUI::Controls
