#pragma once
// Which look the game's emphasis tags take in a text: the normal emphasis or its light variant.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models::Extensions {

VX_ENUM(VexlingsTextMode, std::uint8_t, Normal, Light);

} // namespace Vexlings::Models::Extensions
