/*
 * Stores a changed speed or collider mask and hands it on through Push().
 */
#include "engine/physics/effectors/SurfaceEffector2D.h"

namespace Engine {

void SurfaceEffector2D::SetSpeed(float speed) {
    _def.speed = speed;
    Push();
}

void SurfaceEffector2D::SetColliderMask(std::uint32_t mask) {
    _def.colliderMask = mask;
    Push();
}

} // namespace Engine
