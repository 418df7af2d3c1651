#pragma once
// The outline the unlock effect's sparks fly out of (`UiUnlockEffect::Shape`).

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

VX_ENUM(UnlockEffectShape, std::uint8_t, (Rectangle, 0), (Circle, 1));

} // namespace Vexlings::Game::Battlefield::GUI
