#pragma once
// The battle tutorial's hints, as the device remembers which it has shown (bit flags).

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield {

VX_FLAGS_ENUM(TutorialHintIdentifiers, std::int32_t, (None, 0), (FirstPlayerTurn, 1), (FirstAiTurn, 2), (SlowWeaponCharged, 4),
              (PlayerSpecialMoveReady, 8), (AiSpecialMoveReady, 16), (CancelShot, 32), (RepeatShot, 64), (DeathFromAbove, 128));

} // namespace Vexlings::Game::Battlefield
