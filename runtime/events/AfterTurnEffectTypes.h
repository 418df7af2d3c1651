#pragma once
// The kinds of after-turn effect a handler of the battle controller's effect events stands for, so
// the controller can tell which kinds are pending.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_FLAGS_ENUM(AfterTurnEffectTypes, std::uint8_t, (None, 0), (FireSpreading, 1), (ShockEnds, 2))

} // namespace Vexlings::Game::Utils
