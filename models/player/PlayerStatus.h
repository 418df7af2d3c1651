#pragma once
// A player's presence as the server knows it.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings {

VX_ENUM(PlayerStatus, std::uint8_t, Menu, WaitingForAutoMatchmaking, WatchingReplay, Ingame, MatchSetup, Offline);

} // namespace Vexlings
