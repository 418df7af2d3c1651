#pragma once
// A collider component of one or more polygon paths (local space, before the offset), each possibly
// concave. The paths are kept exactly as given. A path that crosses itself is refused with
// vx::ArgumentException and the collider keeps its previous paths.

#include "engine/physics/colliders/Collider2DComponent.h"

#include <span>
#include <vector>

namespace Engine {

class PolygonCollider2DComponent final : public ComponentBase<PolygonCollider2DComponent, Collider2DComponent> {
public:
    template <class V>
    static void Fields(V& v) {
        Collider2DComponent::Fields(v);
        v.Value("paths", &PolygonCollider2DComponent::_paths);
    }

    int pathCount() const { return static_cast<int>(_paths.size()); }
    // Shrinking drops the last paths; growing adds empty ones.
    void SetPathCount(int count);
    // Out of range throws ArgumentOutOfRangeException.
    const std::vector<Vector2>& GetPath(int index) const;
    // index == pathCount() appends a path.
    void SetPath(int index, std::span<const Vector2> points);
    const std::vector<std::vector<Vector2>>& paths() const { return _paths; }
    void SetPaths(std::vector<std::vector<Vector2>> paths);

protected:
    Collider2D* CreateHandle(PhysicsWorld2D& world, Body2D* body, const ColliderDef2D& base,
                             const ColliderPlacement2D& placement) override;
    void ApplyShape(Collider2D& handle, const ColliderPlacement2D& placement) override;

private:
    std::vector<std::vector<Vector2>> Mapped(const std::vector<std::vector<Vector2>>& paths,
                                             const ColliderPlacement2D& placement) const;

    std::vector<std::vector<Vector2>> _paths;
};

} // namespace Engine
