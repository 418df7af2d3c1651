#pragma once
// The segment of the cooperative routine scheduler a step sequence runs in: one step per frame
// update, per fixed physics step or per late frame update.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Utils::Coroutines {

VX_ENUM(SchedulerSegment, std::int32_t, (NoSegment, -1), (FrameUpdate, 0), (FixedStep, 1), (LateFrameUpdate, 2));

} // namespace Vexlings::Game::Utils::Coroutines
