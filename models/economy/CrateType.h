#pragma once
// The kinds of crate, from the plainest to the richest.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(CrateType, std::uint8_t, Wood, Iron, Bronze, Silver, Gold);

} // namespace Vexlings::Models
