#pragma once
// One collision as a component sees it: the collider on its own side, the one it touched, and the
// contact points of the step.

#include "base/types/ObjectRef.h"
#include "engine/physics/ContactReport.h"

#include <vector>

namespace Engine {

class Collider2DComponent;
class Rigidbody2D;
class SceneObject;

struct Collision2D {
    // The collider that was touched and the receiver's own one; either may be null in an exit whose
    // collider was destroyed before delivery.
    vx::ObjectRef<Collider2DComponent> collider;
    vx::ObjectRef<Collider2DComponent> otherCollider;
    vx::ObjectRef<Rigidbody2D> rigidbody;      // of `collider`; null when it is static
    vx::ObjectRef<Rigidbody2D> otherRigidbody; // of `otherCollider`
    // Points away from `collider`, towards the receiver's own collider.
    Vector2 normal;
    // Velocity of the touched collider's contact point minus the receiver's, before the solver ran.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The object of `collider`; null when it is gone.
    vx::ObjectRef<SceneObject> gameObject() const;
};

} // namespace Engine
