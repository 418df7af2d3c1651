#pragma once
// What an action may damage: the animals, the fortress, or both.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(DamageTarget, std::uint8_t, (None, 0), (Animal, 1), (Fortress, 2), (All, 3));

} // namespace Vexlings::Models
