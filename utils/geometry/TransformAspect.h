#pragma once
// Which vector of an object's transform a single-component helper reads and writes.

#include "base/types/Enum.h"

namespace Vexlings::Game::Utils {

// LocalPosition: relative to the parent; AbsolutePosition: the world position; Scale: the local scale.
VX_ENUM(TransformAspect, int, LocalPosition, AbsolutePosition, Scale)

} // namespace Vexlings::Game::Utils
