#pragma once
// The ranked seasons of a year.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(Season, std::uint8_t, Spring, Summer, Fall, Winter);

} // namespace Vexlings::Models
