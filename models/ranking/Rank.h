#pragma once
// The ranked leagues.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(Rank, std::uint8_t, None, Wood, Iron, Bronze, Silver, Gold);

} // namespace Vexlings::Models
