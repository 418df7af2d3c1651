#pragma once
// Whether a versioned static-data record is offered, kept but no longer offered, or removed.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(EntityAvailability, std::uint8_t, Available, Deprecated, Deleted);

} // namespace Vexlings::Models
