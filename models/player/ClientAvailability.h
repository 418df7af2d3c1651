#pragma once
// Whether a player's device can react right now, as the server knows it.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings {

VX_ENUM(ClientAvailability, std::uint8_t, NoIssues, ConnectionProblem, WatchingVideoAds, Background);

} // namespace Vexlings
