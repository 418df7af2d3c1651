#pragma once
// How a joint holds two blocks: rigidly or turning about a pin.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(JointType, std::uint8_t, Fixed, Hinge);

} // namespace Vexlings::Models
