#pragma once
// A player's gender as far as texts need it: which pronouns to use.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models::Extensions {

VX_ENUM(Gender, std::uint8_t, NotAvailable, Male, Female);

} // namespace Vexlings::Models::Extensions
