#pragma once
// The family of a pluggable behaviour: which kind of battlefield item it belongs to.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

VX_ENUM(CustomBehaviourType, std::uint8_t, Block, Projectile, Weapon, Skin, SpecialMove);

} // namespace Vexlings::Game::Battlefield::Core
