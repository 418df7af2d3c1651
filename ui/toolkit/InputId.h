#pragma once
// The id of one tracked input of the input layer: a touch finger (0 to 10), a mouse button b (−1 − b)
// or the mouse wheel.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield {

VX_ENUM(InputId, std::int8_t, (Touch0, 0), (Touch1, 1), (Touch2, 2), (Touch3, 3), (Touch4, 4), (Touch5, 5), (Touch6, 6),
        (Touch7, 7), (Touch8, 8), (Touch9, 9), (Touch10, 10), (Mouse0, -1), (Mouse1, -2), (Mouse2, -3), (Mouse3, -4),
        (Mouse4, -5), (Mouse5, -6), (Mouse6, -7), (Mouse7, -8), (Mouse8, -9), (Mouse9, -10), (Mouse10, -11), (Mouse11, -12),
        (MouseWheel, -50))

// The id of mouse button b (0 the left one).
constexpr InputId MouseButtonId(int button) { return static_cast<InputId>(-1 - button); }

} // namespace Vexlings::Game::Battlefield
