/*
 * Turns polygon paths into convex Box2D shapes while keeping the paths themselves for reading
 * back. Each path write ends in SetPaths, which decomposes the complete new set first and only
 * then replaces the paths and pieces together, so the two always match. BuildShapes reads the
 * pieces alone and adds the offset to them.
 */
#include "engine/physics/colliders/PolygonCollider2D.h"

#include "base/errors/Exception.h"
#include "engine/physics/PhysicsWorld2DImpl.h"
#include "engine/physics/colliders/PolygonDecomposition.h"

#include <cmath>

namespace Engine {

namespace {

// Box2D welds points closer than half its slop and needs a hull with area: smaller pieces are
// dropped rather than handed to it (it would replace them with a unit box).
bool UsablePiece(const std::vector<Vector2>& piece) {
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j)
            if (Vector2(piece[i] - piece[j]).sqrMagnitude() < weld * weld) return false;
    // The area is signed, so a clockwise piece fails here as well as a sliver.
    return PolygonDecomposition::SignedArea(piece) > b2_linearSlop * b2_linearSlop;
}

} // namespace

PolygonCollider2D::PolygonCollider2D(Body2D* body, PhysicsId id, const PolygonColliderDef2D& def)
    : Collider2D(body, id, ColliderKind2D::Polygon, def), _paths(def.paths), _pieces(DecomposeAll(def.paths)) {}

std::vector<std::vector<Vector2>> PolygonCollider2D::DecomposeAll(const std::vector<std::vector<Vector2>>& paths) {
    std::vector<std::vector<Vector2>> pieces;
    for (size_t i = 0; i < paths.size(); ++i) {
        try {
            for (auto& piece : PolygonDecomposition::Decompose(paths[i]))
                if (UsablePiece(piece)) pieces.push_back(std::move(piece));
        } catch (const vx::ArgumentException& e) {
            // Rethrown with the index, since Decompose sees one path at a time and cannot tell
            // which one failed.
            throw vx::ArgumentException("Path " + std::to_string(i) + " is not a valid polygon: " + e.Message(), "paths");
        }
    }
    return pieces;
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= PathCount()) throw vx::ArgumentOutOfRangeException("index", "No path with this index.");
    return _paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::span<const Vector2> points) {
    if (index < 0 || index > PathCount()) throw vx::ArgumentOutOfRangeException("index", "No path with this index.");
    // Edits a copy, so a refused path leaves the stored ones untouched. With two paths, index 2
    // appends and index 3 throws.
    auto paths = _paths;
    if (index == PathCount()) paths.emplace_back();
    paths[static_cast<size_t>(index)].assign(points.begin(), points.end());
    SetPaths(std::move(paths));
}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) throw vx::ArgumentOutOfRangeException("count", "The path count cannot be negative.");
    auto paths = _paths;
    paths.resize(static_cast<size_t>(count));
    SetPaths(std::move(paths));
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> paths) {
    auto pieces = DecomposeAll(paths); // throws before anything changes
    _paths = std::move(paths);
    _pieces = std::move(pieces);
    // Must come last: the shapes are built from _pieces.
    Rebuild();
}

void PolygonCollider2D::BuildShapes(ColliderShapes& shapes) const {
    b2Vec2 offset = ToB2(Offset());
    for (const auto& piece : _pieces) {
        // The fill loop has no bounds check; it relies on Decompose limiting pieces to
        // b2_maxPolygonVertices points.
        b2Vec2 vertices[b2_maxPolygonVertices];
        int n = 0;
        for (Vector2 v : piece) vertices[n++] = ToB2(v) + offset;
        b2PolygonShape shape;
        shape.Set(vertices, n);
        shapes.polygons.push_back(shape);
    }
}

} // namespace Engine
