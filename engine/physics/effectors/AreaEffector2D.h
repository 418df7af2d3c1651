#pragma once
// A force field on a scene object: the trigger collider of the object becomes an area effector of
// its scene's physics while the component is enabled, pushing what lies inside in one direction
// (a gust of wind). The force variation is kept for templates; whoever drives the effector varies
// the magnitude itself, so the physics layer never draws random numbers.

#include "engine/physics/effectors/EffectorComponent2D.h"

namespace Engine {

class AreaEffector2D final : public EffectorComponent2D<AreaEffector2D, AreaEffectorDef2D, true> {
public:
    float forceAngle() const { return _def.forceAngle; }
    void SetForceAngle(float degrees);
    float forceMagnitude() const { return _def.forceMagnitude; }
    // Takes effect in the next physics step.
    void SetForceMagnitude(float magnitude);

    float forceVariation = 0.0f;
};

} // namespace Engine
