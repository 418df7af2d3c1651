#pragma once
// A force field on a scene object: the trigger collider of the object becomes an area effector of
// its scene's physics while the component is enabled, pushing what lies inside in one direction
// (a gust of wind). The force variation is kept for templates; whoever drives the effector varies
// the magnitude itself, so the physics layer never draws random numbers.

#include "engine/core/Component.h"
#include "engine/physics/Effector2D.h"

namespace Engine {

class AreaEffector2D final : public ComponentBase<AreaEffector2D> {
public:
    const AreaEffectorDef2D& settings() const { return _def; }
    void SetSettings(const AreaEffectorDef2D& def);
    float forceAngle() const { return _def.forceAngle; }
    void SetForceAngle(float degrees);
    float forceMagnitude() const { return _def.forceMagnitude; }
    // Takes effect in the next physics step.
    void SetForceMagnitude(float magnitude);

    float forceVariation = 0.0f;

    // The effector in the physics layer; null while disabled or before the collider is built.
    Effector2D* handle() const;

    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    AreaEffectorDef2D _def;
};

} // namespace Engine
