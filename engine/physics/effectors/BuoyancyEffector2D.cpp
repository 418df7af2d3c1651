/*
 * Stores a changed surface level and hands it on through Push().
 */
#include "engine/physics/effectors/BuoyancyEffector2D.h"

namespace Engine {

void BuoyancyEffector2D::SetSurfaceLevel(float level) {
    _def.surfaceLevel = level;
    Push();
}

} // namespace Engine
