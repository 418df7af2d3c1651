#pragma once
// The titles shown with a player's name. Bit flags: the logged-in player's record lists the titles
// the player may choose.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(PlayerTitle, std::int64_t, (None, 0), (Patron, 1), (Developer, 2), (Tester, 4));

} // namespace Vexlings::Models
