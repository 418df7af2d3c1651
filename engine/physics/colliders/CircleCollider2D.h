/*
 * Adds a radius to the base collider and its definition, and leaves fixtures, surface and layer
 * handling to the base.
 */
#pragma once
// A circle collider around its offset.

#include "engine/physics/colliders/Collider2D.h"

namespace Engine {

struct CircleColliderDef2D : ColliderDef2D {
    float radius = 0.5f;
};

class CircleCollider2D final : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    // The constructor is private, so the world needs friendship to create circles.
    friend class PhysicsWorld2D;
    CircleCollider2D(Body2D* body, PhysicsId id, const CircleColliderDef2D& def);
    void BuildShapes(ColliderShapes& shapes) const override;

    float _radius;
};

} // namespace Engine
