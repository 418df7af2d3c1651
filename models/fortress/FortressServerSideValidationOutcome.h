#pragma once
// The server's verdict on a fortress design: every reason it was refused for.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(FortressServerSideValidationOutcome, std::uint8_t, (CorrectlyValidated, 0), (ExcessiveValue, 1),
              (ClientSideValidationNeeded, 2), (DeprecatedElements, 4), (LimitedBlockCountExceeded, 8),
              (TotalBlockCountExceeded, 16));

} // namespace Vexlings::Models
