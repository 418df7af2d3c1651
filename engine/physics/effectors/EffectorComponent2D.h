#pragma once
// What the effector components share: one collider of the component's object carries an effector of
// its scene's physics while the component is enabled (the trigger for an area or buoyancy effector,
// the solid collider for a surface effector). The effector follows the collider before each physics
// step, since the collider may be rebuilt, and takes changed settings at once.

#include "engine/core/Component.h"
#include "engine/physics/effectors/Effector2D.h"

namespace Engine {

class Collider2D;

template <class Derived, class Def, bool OnTrigger>
class EffectorComponent2D : public ComponentBase<Derived> {
public:
    const Def& settings() const { return _def; }
    void SetSettings(const Def& def) {
        _def = def;
        Push();
    }

    // The effector in the physics layer; null while disabled or before the collider is built.
    Effector2D* handle() const;

    void FixedUpdate() override { Apply(); }
    void OnEnable() override { Apply(); }
    void OnDisable() override;

protected:
    // Hands the changed settings to the effector, when there is one; otherwise the next step does.
    void Push() {
        if (Effector2D* effector = handle()) effector->Set(_def);
    }

    Def _def;

private:
    Collider2D* Carrier() const;
    void Apply();
};

} // namespace Engine
