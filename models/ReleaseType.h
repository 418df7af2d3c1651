#pragma once
// The kind of build a client runs, as the server classifies the client's version. Bit flags.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Models {

VX_FLAGS_ENUM(ReleaseType, std::uint8_t, (Unknown, 0), (Alpha, 1), (Beta, 2), (Production, 4),
              (OutdatedProduction, 8));

} // namespace Vexlings::Models
