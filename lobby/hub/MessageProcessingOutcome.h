#pragma once
// What the lobby did with a received hub message: accepted and ignored ones are settled as
// accepted, rejected ones and those whose processing failed as rejected; a message waiting to be
// processed is not settled yet.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::IoTHubProxy {

VX_ENUM(MessageProcessingOutcome, std::uint8_t, (WaitingToBeProcessed, 0), (Accepted, 1), (Ignored, 2), (Rejected, 3),
        (ErrorWhileProcessing, 4));

} // namespace Vexlings::Game::IoTHubProxy
