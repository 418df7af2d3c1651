#pragma once
// The kinds of match by their rules: tutorial, the four arena kinds and debugging. Bit flags.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(MatchType, std::uint8_t, (Invalid, 0), (Tutorial, 1), (Brawl, 2), (Skirmish, 4), (Battle, 8),
              (Warfare, 16), (Debug, 32));

} // namespace Vexlings::Models
