#pragma once
// A moving surface on a scene object: the solid collider of the object becomes a surface effector of
// its scene's physics while the component is enabled, so what touches it is carried along its x axis
// at the surface speed (a conveyor, a shaking ground). The scale, variation and contact-force
// settings are kept for templates; the physics layer moves contacts at the speed alone.

#include "engine/physics/effectors/EffectorComponent2D.h"

#include <cstdint>

namespace Engine {

class SurfaceEffector2D final : public EffectorComponent2D<SurfaceEffector2D, SurfaceEffectorDef2D, false> {
public:
    float speed() const { return _def.speed; }
    // Takes effect in the next physics step.
    void SetSpeed(float speed);

    float forceScale = 0.1f;
    float speedVariation = 0.0f;
    bool useContactForce = false;
    std::uint32_t colliderMask() const { return _def.colliderMask; }
    void SetColliderMask(std::uint32_t mask);
};

} // namespace Engine
