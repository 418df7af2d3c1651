/*
 * Hands the physics collider a body-space copy of the local points, both when it is created and
 * when its shape is rewritten.
 */
#include "engine/physics/colliders/EdgeCollider2DComponent.h"

#include "engine/core/FieldListCopy.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

std::vector<Vector2> EdgeCollider2DComponent::Mapped(const ColliderPlacement2D& placement) const {
    std::vector<Vector2> out;
    out.reserve(_points.size());
    // The offset is added before the map, so it turns and scales with the points: a = 2, offset
    // (1, 0) and point (0.5, 0) give x = 3.
    for (Vector2 p : _points) out.push_back(placement.Apply(p + offset()));
    return out;
}

void EdgeCollider2DComponent::SetPoints(std::span<const Vector2> points) {
    _points.assign(points.begin(), points.end());
    ShapeChanged();
}

Collider2D* EdgeCollider2DComponent::CreateHandle(PhysicsWorld2D& world, Body2D* body, const ColliderDef2D& base,
                                                  const ColliderPlacement2D& placement) {
    EdgeColliderDef2D def;
    // Copies only the shared base settings; the points are filled in separately.
    static_cast<ColliderDef2D&>(def) = base;
    def.points = Mapped(placement);
    return world.CreateCollider(body, def);
}

void EdgeCollider2DComponent::ApplyShape(Collider2D& handle, const ColliderPlacement2D& placement) {
    static_cast<EdgeCollider2D&>(handle).SetPoints(Mapped(placement));
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::EdgeCollider2DComponent);
