#pragma once
// The language a person asked to be written to in.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(Language, std::uint8_t, (NotSpecified, 0), (English, 1), (Italian, 2));

} // namespace Vexlings::Models
