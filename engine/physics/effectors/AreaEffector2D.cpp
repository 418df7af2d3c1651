/*
 * Stores a changed force direction or strength and hands it on through Push().
 */
#include "engine/physics/effectors/AreaEffector2D.h"

namespace Engine {

void AreaEffector2D::SetForceAngle(float degrees) {
    _def.forceAngle = degrees;
    Push();
}

void AreaEffector2D::SetForceMagnitude(float magnitude) {
    _def.forceMagnitude = magnitude;
    Push();
}

} // namespace Engine
