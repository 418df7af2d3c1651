#pragma once
// The kind of an element of a fortress design.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(BuildingElementType, std::uint8_t, Block, Group, Animal, Joint);

} // namespace Vexlings::Models
