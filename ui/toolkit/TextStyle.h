#pragma once
// The named styles of the interface's style sheet that amounts, damage kinds and captions are
// written in; a value's name is the style's name.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

VX_ENUM(TextStyle, std::uint8_t, (Gems, 0), (Coins, 1), (Keys, 2), (XP, 3), (Damage, 4), (Impact, 5), (Fire, 6),
        (Electric, 7), (Explosion, 8), (Heal, 9), (Anger, 10));

} // namespace Vexlings::Game::Battlefield::GUI
