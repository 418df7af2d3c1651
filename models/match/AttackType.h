#pragma once
// What a played turn did: a shot, a skipped turn or a special move.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(AttackType, std::int32_t, (Shoot, 0), (Skip, 1), (SpecialMove, 2));

} // namespace Vexlings::Models
