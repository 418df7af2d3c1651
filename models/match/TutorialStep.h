#pragma once
// The two matches of the tutorial.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(TutorialStep, std::uint8_t, None, FirstStep, SecondStep);

} // namespace Vexlings::Models
