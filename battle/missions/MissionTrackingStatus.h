#pragma once
// Where a tracked mission stands in the current match.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Missions {

VX_FLAGS_ENUM(MissionTrackingStatus, std::int32_t, (NotInitialized, 0), (PreviouslyCompleted, 1), (CurrentlyTracking, 2),
              (Failed, 4), (CompletedInThisMatch, 8));

} // namespace Vexlings::Game::Battlefield::Missions
