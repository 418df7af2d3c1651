#pragma once
// How asking for a runtime permission ended.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils {

VX_ENUM(UserPermissionOutcome, std::uint8_t, NotGranted, AlreadyGranted, JustGranted);

} // namespace Vexlings::Game::Utils
