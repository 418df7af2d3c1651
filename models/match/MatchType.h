#pragma once
// The kind of a match as the server sets it up; flags.

#include <cstdint>

#include "base/Enum.h"

namespace Vexlings {

VX_FLAGS_ENUM(MatchType, std::uint8_t, (Invalid, 0), (Tutorial, 1), (Brawl, 2), (Skirmish, 4), (Battle, 8),
              (Warfare, 16), (Debug, 32));

} // namespace Vexlings
