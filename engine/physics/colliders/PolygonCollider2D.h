#pragma once
// A collider made of one or more polygon paths (body space, before the offset), each possibly
// concave. The paths are kept exactly as given; the fixtures are their convex decomposition, rebuilt
// whenever a path is written. A path that crosses itself is refused with vx::ArgumentException and
// the collider keeps its previous paths; a degenerate path (no area) is kept but makes no fixture.

#include "engine/physics/colliders/Collider2D.h"

#include <span>
#include <vector>

namespace Engine {

struct PolygonColliderDef2D : ColliderDef2D {
    std::vector<std::vector<Vector2>> paths;
};

class PolygonCollider2D final : public Collider2D {
public:
    int PathCount() const { return static_cast<int>(_paths.size()); }
    const std::vector<Vector2>& GetPath(int index) const;
    // index == PathCount() appends a path.
    void SetPath(int index, std::span<const Vector2> points);
    // Shrinking drops the last paths; growing adds empty ones.
    void SetPathCount(int count);
    void SetPaths(std::vector<std::vector<Vector2>> paths);
    // The convex pieces currently in use, in path space (before the offset).
    const std::vector<std::vector<Vector2>>& ConvexPieces() const { return _pieces; }

private:
    friend class PhysicsWorld2D;
    PolygonCollider2D(Body2D* body, PhysicsId id, const PolygonColliderDef2D& def);
    void BuildShapes(ColliderShapes& shapes) const override;
    // Decomposes all paths; throws before touching any state when one is invalid.
    static std::vector<std::vector<Vector2>> DecomposeAll(const std::vector<std::vector<Vector2>>& paths);

    std::vector<std::vector<Vector2>> _paths;
    std::vector<std::vector<Vector2>> _pieces;
};

} // namespace Engine
