#pragma once
// What a player may do beyond playing. Bit flags.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(AuthorizationRoles, std::uint8_t, (None, 0), (Admin, 1));

} // namespace Vexlings::Models
