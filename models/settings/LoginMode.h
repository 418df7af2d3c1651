#pragma once
// How a player logs in: registering a new account, with this device's account, with a user name
// and password, or through a social network or Sign in with Apple.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings {

VX_ENUM(LoginMode, std::uint8_t, (Register, 0), (DeviceId, 1), (UserPassword, 2), (Facebook, 3), (Apple, 4));

} // namespace Vexlings
