#pragma once
// The state of the message-hub client: never connected, connecting, connected, or disconnected
// after having tried or been connected (a client never goes back to Offline).

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::IoTHubProxy {

VX_ENUM(ClientStatus, std::uint8_t, (Offline, 0), (Connecting, 1), (Connected, 2), (Disconnected, 3));

} // namespace Vexlings::Game::IoTHubProxy
