#pragma once
// The 64-bit integer preferences kept on the device (stored as decimal text); each member's name
// gives its stored key. The comment after a member is the default its readers pass.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(PrefLong, std::uint8_t,
        Data_RowVersion, // 0 (static-data row version)
        LastRunVersion   // 0 (version number of the previous run)
);

} // namespace Vexlings::Game::Utils
