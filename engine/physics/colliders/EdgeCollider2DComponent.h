/*
 * Keeps the local-space points as the source from which body-space points are derived each time a
 * collider is created or its shape is applied. SetPoints also reports the change, so a collider
 * that is already built follows it.
 */
#pragma once
// An open chain of line segments through `points` (local space, before the offset).

#include "engine/physics/colliders/Collider2DComponent.h"

#include <span>
#include <vector>

namespace Engine {

class EdgeCollider2DComponent final : public ComponentBase<EdgeCollider2DComponent, Collider2DComponent> {
public:
    template <class V>
    static void Fields(V& v) {
        Collider2DComponent::Fields(v);
        v.Value("points", &EdgeCollider2DComponent::_points);
    }

    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::span<const Vector2> points);
    int pointCount() const { return static_cast<int>(_points.size()); }

protected:
    Collider2D* CreateHandle(PhysicsWorld2D& world, Body2D* body, const ColliderDef2D& base,
                             const ColliderPlacement2D& placement) override;
    // `handle` must be the EdgeCollider2D made by CreateHandle: it is downcast without a check.
    void ApplyShape(Collider2D& handle, const ColliderPlacement2D& placement) override;

private:
    std::vector<Vector2> Mapped(const ColliderPlacement2D& placement) const;

    // Starts as a horizontal segment of length 1 centred on the object's origin.
    std::vector<Vector2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

} // namespace Engine
