#pragma once
// What a mission asks for and under which conditions. Bit flags: a mission's type is the union of
// its conditions.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(MissionCondition, std::int32_t, (None, 0), (Weapon, 1), (Element, 2), (Race, 4), (SpecialMove, 8),
              (AvoidSpecialMove, 16), (FortressHealth, 32), (TurnLimit, 64), (UniqueWeapon, 128),
              (OpponentType, 256), (ShotDamageThreshold, 512), (AwardCollection, 1024), (ParabolicShot, 2048),
              (FortressOwner, 4096), (BlockCategory, 8192), (HitTarget, 16384), (DamageCollection, 32768),
              (Win, 65536), (Break, 131072), (DevastatingShot, 262144));

} // namespace Vexlings::Models
