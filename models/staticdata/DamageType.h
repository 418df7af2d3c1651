#pragma once
// The kinds of damage (and healing) a hit deals; keys of resistance tables and damage shares.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(DamageType, std::uint8_t, Fire, Electric, Explosion, Impact, Heal);

} // namespace Vexlings::Models
