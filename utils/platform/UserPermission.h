#pragma once
// The runtime permissions the game asks the user for, each named as the permission's system name
// without its "android.permission." prefix.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(UserPermission, std::uint8_t, RECORD_AUDIO, WRITE_EXTERNAL_STORAGE);

} // namespace Vexlings::Game::Utils
