#pragma once
// The player's account-wide privacy choices, kept on the server with the profile. Bit flags;
// DefaultSettings has the value of NotSet.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings {

VX_FLAGS_ENUM(AccountSettings, std::uint8_t, (NotSet, 0), (NotDiscoverableByName, 1), (ToBeDefined, 2),
              (DefaultSettings, 0));

} // namespace Vexlings
