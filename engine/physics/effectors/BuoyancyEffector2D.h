#pragma once
// A body of water on a scene object: the trigger collider of the object becomes a buoyancy effector
// of its scene's physics while the component is enabled, with the surface line and the drags given
// here (the surface level is relative to the collider's body, as in BuoyancyEffectorDef2D).

#include "engine/physics/effectors/EffectorComponent2D.h"

namespace Engine {

class BuoyancyEffector2D final : public EffectorComponent2D<BuoyancyEffector2D, BuoyancyEffectorDef2D, true> {
public:
    float surfaceLevel() const { return _def.surfaceLevel; }
    void SetSurfaceLevel(float level);
};

} // namespace Engine
