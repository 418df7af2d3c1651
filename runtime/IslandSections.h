#pragma once
// The sections of the island drawn behind the menu scenes: one zone each, the unzoomed view of the
// whole island, and no section at all (a menu scene without a zone of its own).

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Menu {

VX_ENUM(IslandSections, std::uint8_t, (Friends, 0), (Local, 1), (Random, 2), (Designer, 3), (Shop, 4), (Ranked, 5),
        (News, 6), (Exit, 7), (WholeIsland, 8), (Undefined, 9));

} // namespace Vexlings::Game::Menu
