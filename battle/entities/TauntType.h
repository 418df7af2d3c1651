#pragma once
// The feats of a turn that a taunt celebrates.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

VX_ENUM(TauntType, std::uint8_t, (Undetermined, 0), (Headshot, 1), (BurnBaby, 2), (DoubleKill, 3), (TripleKill, 4),
        (UltrarampageinstamegaKill, 5), (FailShot, 6), (ShellShock, 7), (BlastOut, 8), (IBelieveICanFly, 9));

} // namespace Vexlings::Game::Battlefield::Core
