#pragma once
// The categories of the menus' multiple selectors; each category remembers its selected element in
// one integer preference.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Menu {

VX_ENUM(MultipleSelectorCategories, std::uint8_t, Bazaar, Workshop);

} // namespace Vexlings::Game::Menu
