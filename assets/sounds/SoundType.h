#pragma once
// The kinds of sound effect a sound set holds, the start and stop parts of a looping sound, and how
// one variant of a kind is chosen.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::AssetsDatabase {

VX_ENUM(SoundType, std::uint8_t, (Hit, 0), (Destroyed, 1), (Built, 2), (Selected, 3), (Heal, 4), (Repair, 5), (Snap, 6),
        (Fire, 7), (ElectricShock, 8), (FireStart, 9), (FireStop, 10), (ElectricShockStart, 11), (ElectricShockStop, 12));

// The start or stop variant of a looping sound is the SoundType named after the looping type and
// the composite ("FireStart").
VX_ENUM(CompositeSoundType, std::uint8_t, (Looping, 0), (Start, 1), (Stop, 2));

VX_ENUM(SoundSelectionType, std::uint8_t, (Random, 0), (Intensity, 1), (Index, 2));

} // namespace Vexlings::Game::AssetsDatabase
