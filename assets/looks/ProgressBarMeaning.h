#pragma once
// What a bar measures; a coloured bar takes the tint of its meaning.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

VX_ENUM(ProgressBarMeaning, std::uint8_t, (None, 0), (Health, 1), (Fire, 2), (Electric, 3), (Explosion, 4),
        (FortressValue, 5), (Weight, 6), (Bounciness, 7), (EmptyFire, 8), (EmptyElectric, 9), (EmptyExplosion, 10),
        (DailyMission, 11), (WeeklyMission, 12), (Damage, 13), (Impact, 14));

} // namespace Vexlings::Game::Battlefield::GUI
