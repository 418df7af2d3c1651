#pragma once
// How the failures of a REST call are presented when the caller's handler has no failure step.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::ApiProxy {

VX_ENUM(ErrorHandlingAction, std::uint8_t, DoNotInterfere, HideError, ShowError, AskForRetry);

} // namespace Vexlings::Game::ApiProxy
