#pragma once
// The sprite slots of an animal's art; the head slot Head_<n> shows damage step n.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::Core {

VX_ENUM(AnimalSprite, std::uint8_t, (Head_1, 0), (Head_2, 1), (Head_3, 2), (Head_Dead, 3), (Fore_Arm, 4), (Back_Arm, 5),
        (Body, 6));

} // namespace Vexlings::Game::Battlefield::Core
