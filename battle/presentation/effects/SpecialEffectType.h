#pragma once
// Which hit effect a damageable body shows when it is struck.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield {

VX_ENUM(SpecialEffectType, std::uint8_t, (None, 0), (Impact, 1), (Destruction, 2), (Vanishing, 3), (ProjectileImpact, 4),
        (TerrainImpact, 5));

} // namespace Vexlings::Game::Battlefield
