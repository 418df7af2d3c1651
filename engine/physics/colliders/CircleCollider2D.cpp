/*
 * Supplies one Box2D circle for the base class to make a fixture from; a new radius is checked,
 * stored and applied by a rebuild.
 */
#include "engine/physics/colliders/CircleCollider2D.h"

#include "base/errors/Exception.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

#include <cmath>

namespace Engine {

CircleCollider2D::CircleCollider2D(Body2D* body, PhysicsId id, const CircleColliderDef2D& def)
    : Collider2D(body, id, ColliderKind2D::Circle, def), _radius(def.radius) {}

void CircleCollider2D::SetRadius(float radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) throw vx::ArgumentOutOfRangeException("radius", "A circle needs a positive radius.");
    _radius = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(ColliderShapes& shapes) const {
    b2CircleShape circle;
    // The centre is in body space, so a turning body swings an offset circle around its origin.
    circle.m_p = ToB2(Offset());
    circle.m_radius = _radius;
    shapes.circles.push_back(circle);
}

} // namespace Engine
