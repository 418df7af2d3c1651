#pragma once
// What a news item is about. Bit flags.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(NewsCategory, std::uint8_t, (None, 0), (NewRelease, 1), (SpecialOffer, 2), (NewContent, 4), (Tweaks, 8),
              (Various, 16));

} // namespace Vexlings::Models
