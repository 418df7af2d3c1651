#pragma once
// The named shots of the battle camera: what the battle controller frames for a turn start, a shot,
// the after-turn effects of a fortress, the start and end of a match or a special move's own points.
// "Attacking" and "attacked" are the sides of the current turn.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

VX_ENUM(CameraTake, std::uint8_t, (None, 0), (AttackingFortressOnly, 1), (AttackingAnimalsOnly, 2), (AttackedFortressOnly, 3),
        (AttackedAnimalsOnly, 4), (ShootersAndTarget, 5), (BothFortresses, 6), (Shooting, 7), (CustomTarget, 8));

} // namespace Vexlings::Game::Battlefield::Core
