#pragma once
// The kinds of progress that fly into an in-match mission row: the five damage types first, under
// their own names, then the taunts. A damage type turns into the kind of the same name.

#include "models/staticdata/DamageType.h"

#include "base/types/Enum.h"

#include <cstdint>
#include <optional>

namespace Vexlings::Game::Battlefield::GUI {

VX_FLAGS_ENUM(MissionProgressAdditionIcon, std::uint32_t, (Impact, 1), (Fire, 2), (Electric, 4), (Explosion, 8), (Heal, 16),
              (Headshot, 32), (BurnBaby, 64), (DoubleKill, 128), (TripleKill, 256), (UltrarampageinstamegaKill, 512),
              (FailShot, 1024), (ShellShock, 2048), (BlastOut, 4096), (IBelieveICanFly, 8192));

// The kind named like the damage type; none for a type without one.
std::optional<MissionProgressAdditionIcon> AdditionIconOf(Models::DamageType type);

} // namespace Vexlings::Game::Battlefield::GUI
