#pragma once
// The aspects in which two synchronisation snapshots of a battle can differ: the number of
// elements, the blocks' and the animals' positions, rotations and health, the weapons' readiness,
// the random generator, the turn, the player in turn, the damage total and the physics time.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Models {

VX_FLAGS_ENUM(BattlefieldAspect, std::int32_t, (None, 0), (ElementsNumber, 1), (BlocksPositions, 2), (BlocksRotations, 4),
              (BlocksHealth, 8), (AnimalsPositions, 16), (AnimalsRotations, 32), (AnimalsHealth, 64),
              (WeaponsAvailability, 128), (RandomGenerator, 256), (CurrentTurn, 512), (PlayerInTurn, 1024),
              (TotalDamage, 2048), (PhysicsTime, 4096), (Blocks, 14), (Animals, 112));

} // namespace Vexlings::Models
