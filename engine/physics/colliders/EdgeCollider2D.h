#pragma once
// An open chain of two-sided line segments through the given points (body space, before the offset).
// It has no area, so it adds no mass and never contains a point.

#include "engine/physics/colliders/Collider2D.h"

#include <span>
#include <vector>

namespace Engine {

struct EdgeColliderDef2D : ColliderDef2D {
    std::vector<Vector2> points;
};

class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::span<const Vector2> points);

private:
    friend class PhysicsWorld2D;
    EdgeCollider2D(Body2D* body, PhysicsId id, const EdgeColliderDef2D& def);
    void BuildShapes(ColliderShapes& shapes) const override;

    std::vector<Vector2> _points;
};

} // namespace Engine
