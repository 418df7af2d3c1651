/*
 * Keeps the chain's points exactly as given and turns them into two-sided Box2D edges, with the
 * offset added only while the shapes are built. Every write checks that all coordinates are finite
 * before storing anything, so a refused SetPoints leaves the old chain in place.
 */
#include "engine/physics/colliders/EdgeCollider2D.h"

#include "base/errors/Exception.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

#include <cmath>

namespace Engine {

namespace {

void CheckPoints(std::span<const Vector2> points) {
    for (Vector2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            throw vx::ArgumentException("Edge points must be finite numbers.", "points");
}

} // namespace

EdgeCollider2D::EdgeCollider2D(Body2D* body, PhysicsId id, const EdgeColliderDef2D& def)
    : Collider2D(body, id, ColliderKind2D::Edge, def), _points(def.points) {
    CheckPoints(_points);
}

void EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
    CheckPoints(points);
    _points.assign(points.begin(), points.end());
    Rebuild();
}

void EdgeCollider2D::BuildShapes(ColliderShapes& shapes) const {
    // Segments shorter than Box2D's slop would be welded away; they are skipped.
    b2Vec2 offset = ToB2(Offset());
    b2Vec2 last;
    bool haveLast = false;
    for (Vector2 p : _points) {
        b2Vec2 v = ToB2(p) + offset;
        // Measured from the last kept point, not the previous one, so tiny steps add up: with a
        // slop of 0.005, x = 0, 0.003, 0.006 gives one edge from 0 to 0.006.
        if (haveLast && b2DistanceSquared(last, v) > b2_linearSlop * b2_linearSlop) {
            b2EdgeShape edge;
            edge.SetTwoSided(last, v);
            shapes.edges.push_back(edge);
            last = v;
        } else if (!haveLast) {
            last = v;
            haveLast = true;
        }
    }
}

} // namespace Engine
