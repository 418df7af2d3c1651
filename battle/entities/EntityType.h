#pragma once
// The kind of a damageable body of the battlefield; damage rules, sounds, masses and durability
// branch on it. Found once per entity from its object's name, else from its components.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

VX_ENUM(EntityType, std::uint8_t, (Undetermined, 0), (Animal, 1), (Projectile, 2), (Weapon, 3), (Block, 4),
        (Terrain, 5), (BoundsSensor, 6), (Drop, 7), (SpecialMoveItem, 8));

} // namespace Vexlings::Game::Battlefield::Core
