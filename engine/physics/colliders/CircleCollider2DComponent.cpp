/*
 * Carries the component's radius into a CircleCollider2D, scaled by the object's placement.
 * CreateHandle does so for a new handle and ApplyShape for a live one, both through ScaledRadius
 * so that they agree.
 */
#include "engine/physics/colliders/CircleCollider2DComponent.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <cmath>

namespace Engine {

namespace {
// A circle stays a circle under uneven scale: a radius of 0.5 under a scale of {2, 3} becomes 1.5,
// the larger axis deciding.
float ScaledRadius(float radius, const ColliderPlacement2D& placement) {
    Vector2 scale = placement.AxisScale();
    return radius * Mathf::Max(scale.x, scale.y);
}
} // namespace

void CircleCollider2DComponent::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f)
        throw vx::ArgumentOutOfRangeException("radius", "The radius must be a finite number of at least 0.");
    _radius = radius;
    ShapeChanged();
}

Collider2D* CircleCollider2DComponent::CreateHandle(PhysicsWorld2D& world, Body2D* body, const ColliderDef2D& base,
                                                    const ColliderPlacement2D& placement) {
    CircleColliderDef2D def;
    // The shared settings go in first; the placed offset then replaces the one copied from base.
    static_cast<ColliderDef2D&>(def) = base;
    def.offset = placement.Apply(offset());
    def.radius = ScaledRadius(_radius, placement);
    return world.CreateCollider(body, def);
}

void CircleCollider2DComponent::ApplyShape(Collider2D& handle, const ColliderPlacement2D& placement) {
    auto& circle = static_cast<CircleCollider2D&>(handle);
    circle.SetRadius(ScaledRadius(_radius, placement));
    circle.SetOffset(placement.Apply(offset()));
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::CircleCollider2DComponent);
