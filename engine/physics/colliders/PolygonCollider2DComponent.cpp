/*
 * Stores polygon paths in local space and passes mapped copies to the physics collider, which does
 * the convex decomposition. SetPath and SetPathCount edit a copy and go through SetPaths, so
 * validation and the update of a built collider happen in one place. CreateHandle and ApplyShape
 * map the stored paths again for whatever placement they are given.
 */
#include "engine/physics/colliders/PolygonCollider2DComponent.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/colliders/PolygonDecomposition.h"

namespace Engine {

// Takes the paths as an argument because SetPaths must map candidates that are not stored yet.
std::vector<std::vector<Vector2>> PolygonCollider2DComponent::Mapped(const std::vector<std::vector<Vector2>>& paths,
                                                                     const ColliderPlacement2D& placement) const {
    // One slot per input path, so empty paths survive and the indices still match.
    std::vector<std::vector<Vector2>> out(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        out[i].reserve(paths[i].size());
        for (Vector2 p : paths[i]) out[i].push_back(placement.Apply(p + offset()));
    }
    return out;
}

const std::vector<Vector2>& PolygonCollider2DComponent::GetPath(int index) const {
    if (index < 0 || index >= pathCount())
        throw vx::ArgumentOutOfRangeException("index", "The path index is outside the collider's paths.");
    return _paths[static_cast<std::size_t>(index)];
}

void PolygonCollider2DComponent::SetPath(int index, std::span<const Vector2> points) {
    // The upper bound itself is allowed, unlike in GetPath: it means append.
    if (index < 0 || index > pathCount())
        throw vx::ArgumentOutOfRangeException("index", "The path index is outside the collider's paths.");
    auto paths = _paths;
    if (index == pathCount()) paths.emplace_back();
    paths[static_cast<std::size_t>(index)].assign(points.begin(), points.end());
    SetPaths(std::move(paths));
}

void PolygonCollider2DComponent::SetPathCount(int count) {
    if (count < 0) throw vx::ArgumentOutOfRangeException("count", "The path count cannot be negative.");
    auto paths = _paths;
    // Added paths are empty; they enclose nothing and so pass validation without making a piece.
    paths.resize(static_cast<std::size_t>(count));
    SetPaths(std::move(paths));
}

void PolygonCollider2DComponent::SetPaths(std::vector<std::vector<Vector2>> paths) {
    // Refused paths leave the collider as it was: the built collider checks them before it changes,
    // an unbuilt one is checked here.
    if (handle()) static_cast<PolygonCollider2D*>(handle())->SetPaths(Mapped(paths, placement()));
    else
        for (const auto& path : paths) PolygonDecomposition::Decompose(path);
    // Reached only if neither branch threw. The unmapped paths are stored, so a later placement is
    // applied to the originals and never on top of an earlier one.
    _paths = std::move(paths);
}

Collider2D* PolygonCollider2DComponent::CreateHandle(PhysicsWorld2D& world, Body2D* body, const ColliderDef2D& base,
                                                     const ColliderPlacement2D& placement) {
    PolygonColliderDef2D def;
    static_cast<ColliderDef2D&>(def) = base;
    def.paths = Mapped(_paths, placement);
    return world.CreateCollider(body, def);
}

void PolygonCollider2DComponent::ApplyShape(Collider2D& handle, const ColliderPlacement2D& placement) {
    // Calls the physics collider's SetPaths, not this class's: _paths stays as it is.
    static_cast<PolygonCollider2D&>(handle).SetPaths(Mapped(_paths, placement));
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::PolygonCollider2DComponent);
