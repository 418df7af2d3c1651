#pragma once
// Orders player statuses by their numbers: Menu, WaitingForAutoMatchmaking, WatchingReplay,
// Ingame, MatchSetup, Offline.

#include "models/player/PlayerStatus.h"

namespace Vexlings {

class PlayerStatusComparer {
public:
    static const PlayerStatusComparer Default;

    // Negative, zero or positive: the number of x minus the number of y.
    constexpr int Compare(PlayerStatus x, PlayerStatus y) const noexcept { return GetValue(x) - GetValue(y); }
    constexpr int GetValue(PlayerStatus status) const noexcept { return static_cast<int>(status); }

    // As a "less than" ordering for the standard algorithms and containers.
    constexpr bool operator()(PlayerStatus x, PlayerStatus y) const noexcept { return Compare(x, y) < 0; }
};

inline constexpr PlayerStatusComparer PlayerStatusComparer::Default{};

} // namespace Vexlings
