#pragma once
// What a match of an edge fight decided: the fight goes on, or it was won or lost.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(EdgeFightOutcome, std::uint8_t, StillOnEdge, Won, Lose);

} // namespace Vexlings::Models
