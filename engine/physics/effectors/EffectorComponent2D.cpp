/*
 * Finds the collider that carries the effector and creates, updates or destroys the effector on
 * it. The collider is looked up afresh on each call and no pointer is kept, so a rebuilt collider
 * is picked up by the next Apply().
 */
#include "engine/physics/effectors/EffectorComponent2D.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/effectors/AreaEffector2D.h"
#include "engine/physics/effectors/BuoyancyEffector2D.h"
#include "engine/physics/colliders/Collider2D.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/effectors/SurfaceEffector2D.h"

namespace Engine {

template <class Derived, class Def, bool OnTrigger>
Collider2D* EffectorComponent2D<Derived, Def, OnTrigger>::Carrier() const {
    const SceneObject* object = this->gameObjectPtr();
    if (object == nullptr) return nullptr;
    // The first collider that matches OnTrigger and is already built wins; later ones are ignored.
    for (const auto& collider : object->template GetComponents<Collider2DComponent>())
        if (collider->isTrigger() == OnTrigger && collider->handle() != nullptr) return collider->handle();
    return nullptr;
}

template <class Derived, class Def, bool OnTrigger>
Effector2D* EffectorComponent2D<Derived, Def, OnTrigger>::handle() const {
    if (!this->isActiveAndEnabled()) return nullptr;
    Collider2D* carrier = Carrier();
    return carrier != nullptr ? carrier->Effector() : nullptr;
}

template <class Derived, class Def, bool OnTrigger>
void EffectorComponent2D<Derived, Def, OnTrigger>::Apply() {
    Collider2D* carrier = Carrier();
    if (carrier == nullptr) return;
    // Runs from each FixedUpdate(), so settings written straight to the effector are overwritten
    // by _def there.
    if (Effector2D* effector = carrier->Effector()) effector->Set(_def);
    else carrier->World().CreateEffector(carrier, _def);
}

template <class Derived, class Def, bool OnTrigger>
void EffectorComponent2D<Derived, Def, OnTrigger>::OnDisable() {
    // Uses Carrier() because handle() gives null for a component that is not active and enabled.
    Collider2D* carrier = Carrier();
    if (carrier != nullptr && carrier->Effector() != nullptr) carrier->World().DestroyEffector(carrier->Effector());
}

// The template bodies live in this source file, so a new effector component needs its own line
// here to link.
template class EffectorComponent2D<AreaEffector2D, AreaEffectorDef2D, true>;
template class EffectorComponent2D<BuoyancyEffector2D, BuoyancyEffectorDef2D, true>;
template class EffectorComponent2D<SurfaceEffector2D, SurfaceEffectorDef2D, false>;

} // namespace Engine
