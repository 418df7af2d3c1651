#pragma once
// The statuses of the battle controller's status machine, from loading through the turns to the end.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

VX_ENUM(MatchStatuses, std::uint8_t, (Error, 0), (DataDownloading, 1), (AssetsLoading, 2), (GameActivating, 3),
        (WaitingForOtherPlayer, 4), (WaitingForLoadingAnimation, 5), (MatchStarting, 6), (Turn, 7), (Shoot, 8),
        (SpecialMove, 9), (Effects, 10), (GameEnded, 11));

} // namespace Vexlings::Game::Battlefield::Core
