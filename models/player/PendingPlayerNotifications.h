#pragma once
// News the server holds for the logged-in player until they are shown. Bit flags.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(PendingPlayerNotifications, std::uint8_t, (None, 0), (MarketplaceCredit, 1));

} // namespace Vexlings::Models
