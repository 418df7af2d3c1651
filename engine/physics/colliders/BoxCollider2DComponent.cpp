/*
 * Carries the component's size into a BoxCollider2D, with the object's scale baked in because the
 * physics body has none. A new size reaches a live handle through ShapeChanged and ApplyShape;
 * without a handle it waits for CreateHandle.
 */
#include "engine/physics/colliders/BoxCollider2DComponent.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <cmath>

namespace Engine {

void BoxCollider2DComponent::SetSize(Vector2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y))
        throw vx::ArgumentException("Value must be a finite number.", "size");
    _size = size;
    ShapeChanged();
}

Collider2D* BoxCollider2DComponent::CreateHandle(PhysicsWorld2D& world, Body2D* body, const ColliderDef2D& base,
                                                 const ColliderPlacement2D& placement) {
    BoxColliderDef2D def;
    // Copies the shared settings first, since the placed offset below must replace the one in
    // base.
    static_cast<ColliderDef2D&>(def) = base;
    Vector2 scale = placement.AxisScale();
    def.offset = placement.Apply(offset());
    // A size of {1, 2} under a scale of {3, 0.5} becomes {3, 1}.
    def.size = {_size.x * scale.x, _size.y * scale.y};
    def.angle = placement.Angle();
    return world.CreateCollider(body, def);
}

void BoxCollider2DComponent::ApplyShape(Collider2D& handle, const ColliderPlacement2D& placement) {
    auto& box = static_cast<BoxCollider2D&>(handle);
    Vector2 scale = placement.AxisScale();
    box.SetSize({_size.x * scale.x, _size.y * scale.y});
    box.SetAngle(placement.Angle());
    box.SetOffset(placement.Apply(offset()));
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::BoxCollider2DComponent);
