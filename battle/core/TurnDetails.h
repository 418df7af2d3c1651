#pragma once
// One played turn: its number, the side that played it and the input the player gave.

#include "battle/core/Opponent.h"
#include "lobby/IBinaryMessage.h"

#include "base/ObjectRef.h"

#include <cstdint>
#include <memory>

namespace Vexlings::Game::Battlefield::Core {

struct TurnDetails {
    std::uint16_t TurnNumber = 0;
    vx::ObjectRef<Opponent> AttackingPlayer;
    // A shot, a skipped turn or a special move.
    std::shared_ptr<const Models::Proxy::BinaryMessages::IBinaryMessage> ActionPerformed;
};

} // namespace Vexlings::Game::Battlefield::Core
