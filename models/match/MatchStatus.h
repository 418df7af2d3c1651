#pragma once
// Where a match is in its life as the server keeps it.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(MatchStatus, std::uint8_t, InSetup, ReadyToStart, Started, Aborted, Expired, Finished, OutcomeDiscrepancies,
        Surrendered);

} // namespace Vexlings::Models
