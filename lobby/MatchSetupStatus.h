#pragma once
// Where the match set-up stands, worked out at each read from the current set-up and the battle
// scene: nothing played, a record being fetched, choices being made, playing, ended, a replay, or
// waiting for the other player's answer to a rematch.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::ApiProxy {

VX_ENUM(MatchSetupStatus, std::uint8_t, (NotPlaying, 0), (InitialLoadingFromServer, 1), (Configuring, 2), (Playing, 3),
        (Ended, 4), (Replay, 5), (AwaitingRematch, 6));

} // namespace Vexlings::Game::ApiProxy
