#pragma once
// How the fortress designer draws an element: the first four combine as flags (deselected,
// overlapping), the others stand alone.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Game::FortressDesign {

VX_ENUM(ManipulatedRepresentationStyle, std::uint8_t, (Normal, 0), (Deselected, 1), (Overlapping, 2),
        (DeselectedOverlapping, 3), (GradientMapped, 4), (ExceedsLimit, 8), (Deprecated, 16));

} // namespace Vexlings::Game::FortressDesign
