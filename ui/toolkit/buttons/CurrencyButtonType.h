#pragma once
// The currency a price is paid in; the names Coins, Gems and Keys are also the names of the
// rich-text styles of amounts. The currency button names it as its own nested type.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

VX_ENUM(CurrencyButtonType, std::uint8_t, (Undefined, 0), (Coins, 1), (Gems, 2), (Keys, 3));

} // namespace Vexlings::Game::Battlefield::GUI
