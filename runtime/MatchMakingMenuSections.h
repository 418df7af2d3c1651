#pragma once
// The sections of the match-making screen, one panel each, as deep links name them (a friend
// notification opens the Friends section at that friend).

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Menu {

VX_ENUM(MatchMakingMenuSections, std::uint8_t, (Friends, 0), (Facebook, 1), (Recent, 2), (Pending, 3), (Search, 4));

} // namespace Vexlings::Game::Menu
