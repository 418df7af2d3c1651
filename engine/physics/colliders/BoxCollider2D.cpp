/*
 * Turns a size, offset and angle into a single Box2D polygon. The setters check and store their
 * value, then call Rebuild, which comes back through BuildShapes for the new fixtures.
 */
#include "engine/physics/colliders/BoxCollider2D.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

#include <cmath>

namespace Engine {

BoxCollider2D::BoxCollider2D(Body2D* body, PhysicsId id, const BoxColliderDef2D& def)
    : Collider2D(body, id, ColliderKind2D::Box, def), _size(def.size), _angle(def.angle) {}

void BoxCollider2D::SetSize(Vector2 size) {
    if (!(size.x > 0.0f && size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y))
        throw vx::ArgumentOutOfRangeException("size", "A box needs a positive size.");
    _size = size;
    Rebuild();
}

void BoxCollider2D::SetAngle(float degrees) {
    CheckFinite(degrees, "degrees");
    _angle = degrees;
    Rebuild();
}

void BoxCollider2D::BuildShapes(ColliderShapes& shapes) const {
    b2PolygonShape box;
    // SetAsBox takes half extents and radians: a 2 by 1 box at 90 degrees passes 1, 0.5 and about
    // 1.571.
    box.SetAsBox(_size.x * 0.5f, _size.y * 0.5f, ToB2(Offset()), _angle * Mathf::Deg2Rad);
    shapes.polygons.push_back(box);
}

} // namespace Engine
