#pragma once
// What a pass of the hub client's send loop does with its queue: send outgoing messages, accept or
// reject received deliveries; receiving is the fourth kind of hub operation.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::IoTHubProxy {

VX_ENUM(SendType, std::uint8_t, (SendMessage, 0), (AcceptMessage, 1), (RejectMessage, 2), (ReceiveMessage, 3));

} // namespace Vexlings::Game::IoTHubProxy
