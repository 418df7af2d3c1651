#pragma once
// A body of water on a scene object: the trigger collider of the object becomes a buoyancy effector
// of its scene's physics while the component is enabled, with the surface line and the drags given
// here (the surface level is relative to the collider's body, as in BuoyancyEffectorDef2D).

#include "engine/core/Component.h"
#include "engine/physics/Effector2D.h"

namespace Engine {

class BuoyancyEffector2D final : public ComponentBase<BuoyancyEffector2D> {
public:
    float surfaceLevel() const { return _def.surfaceLevel; }
    void SetSurfaceLevel(float level);
    const BuoyancyEffectorDef2D& settings() const { return _def; }
    void SetSettings(const BuoyancyEffectorDef2D& def);

    // The effector in the physics layer; null while disabled or before the collider is built.
    Effector2D* handle() const;

    // Before each physics step: the effector follows the collider (which may be rebuilt).
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void Apply();

    BuoyancyEffectorDef2D _def;
};

} // namespace Engine
