#pragma once
// A moving surface on a scene object: the solid collider of the object becomes a surface effector of
// its scene's physics while the component is enabled, so what touches it is carried along its x axis
// at the surface speed (a conveyor, a shaking ground). The scale, variation and contact-force
// settings are kept for templates; the physics layer moves contacts at the speed alone.

#include "engine/core/Component.h"
#include "engine/physics/Effector2D.h"

namespace Engine {

class SurfaceEffector2D final : public ComponentBase<SurfaceEffector2D> {
public:
    float speed() const { return _def.speed; }
    // Takes effect in the next physics step.
    void SetSpeed(float speed);

    float forceScale = 0.1f;
    float speedVariation = 0.0f;
    bool useContactForce = false;
    std::uint32_t colliderMask() const { return _def.colliderMask; }
    void SetColliderMask(std::uint32_t mask);

    // The effector in the physics layer; null while disabled or before the collider is built.
    Effector2D* handle() const;

    // Before each physics step: the effector follows the collider (which may be rebuilt).
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    SurfaceEffectorDef2D _def;
};

} // namespace Engine
