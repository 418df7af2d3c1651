/*
 * Keeps an effector's settings and turns them into Box2D forces on one overlapping collider's
 * body. Set() refuses settings of another kind. For an area effector Apply() adds a push and drag;
 * for buoyancy it cuts the other collider's fixtures at the water line in world space, sums their
 * submerged areas and centroids, and applies lift, drag and flow at the combined centroid.
 */
#include "engine/physics/effectors/Effector2D.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

#include <cmath>

namespace Engine {

void Effector2D::Check(EffectorKind2D kind) const {
    if (kind != _kind) throw vx::InvalidOperationException("The settings do not match the effector's kind.");
}

void Effector2D::Set(const AreaEffectorDef2D& def) {
    Check(EffectorKind2D::Area);
    _area = def;
    // The mask is held apart from the settings, so a value from SetColliderMask() lasts until the
    // next Set().
    _mask = def.colliderMask;
}

void Effector2D::Set(const BuoyancyEffectorDef2D& def) {
    Check(EffectorKind2D::Buoyancy);
    _buoyancy = def;
    _mask = def.colliderMask;
}

void Effector2D::Set(const SurfaceEffectorDef2D& def) {
    Check(EffectorKind2D::Surface);
    _surface = def;
    _mask = def.colliderMask;
}

namespace {

struct Submerged {
    float area = 0.0f;
    b2Vec2 centroid{0.0f, 0.0f};
};

// The part of a convex polygon below the line y = level (world space).
Submerged PolygonBelow(const b2PolygonShape& shape, const b2Transform& xf, float level) {
    b2Vec2 in[b2_maxPolygonVertices];
    for (int i = 0; i < shape.m_count; ++i) in[i] = b2Mul(xf, shape.m_vertices[i]);
    // Each edge adds at most two points, its start and a crossing, so this is room enough.
    b2Vec2 out[2 * b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < shape.m_count; ++i) {
        b2Vec2 a = in[i], b = in[(i + 1) % shape.m_count];
        bool aIn = a.y <= level, bIn = b.y <= level;
        if (aIn) out[n++] = a;
        if (aIn != bIn) {
            // The ends lie on different sides, so the divisor is not zero. For a unit square
            // standing on y = 0 and level 0.25, the edge (1, 0) to (1, 1) gives t = 0.25 and the
            // point (1, 0.25).
            float t = (level - a.y) / (b.y - a.y);
            out[n++] = b2Vec2(a.x + t * (b.x - a.x), level);
        }
    }
    Submerged s;
    if (n < 3) return s;
    float area = 0.0f;
    b2Vec2 c(0.0f, 0.0f);
    // Shoelace sums over the cut outline; that square gives area 0.25 and centroid (0.5, 0.125).
    for (int i = 0; i < n; ++i) {
        b2Vec2 p = out[i], q = out[(i + 1) % n];
        float cross = b2Cross(p, q);
        area += cross;
        c += cross * (p + q);
    }
    area *= 0.5f;
    if (area <= 0.0f) return s;
    s.area = area;
    s.centroid = (1.0f / (6.0f * area)) * c;
    return s;
}

// The part of a circle below the line y = level.
Submerged CircleBelow(const b2CircleShape& shape, const b2Transform& xf, float level) {
    b2Vec2 center = b2Mul(xf, shape.m_p);
    float r = shape.m_radius;
    Submerged s;
    float h = level - center.y; // depth of the surface above the centre
    if (h <= -r) return s;
    if (h >= r) {
        s.area = b2_pi * r * r;
        s.centroid = center;
        return s;
    }
    // Segment above the surface (height r - h) is cut off.
    float d = h; // signed distance from the centre to the chord, positive when the centre is under water
    // Angle of the wet arc: with the surface through the centre, d is 0, theta is pi and the area
    // is half the circle.
    float theta = 2.0f * std::acos(-d / r);
    s.area = 0.5f * r * r * (theta - std::sin(theta));
    float sinHalf = std::sin(theta * 0.5f);
    float yOffset = s.area > 0.0f ? (2.0f * r * r * r * sinHalf * sinHalf * sinHalf) / (3.0f * s.area) : 0.0f;
    s.centroid = b2Vec2(center.x, center.y - yOffset);
    return s;
}

} // namespace

void Effector2D::Apply(Collider2D& other, Vector2 gravity) const {
    b2Body* body = PhysicsWorldInternals::B2(other.Body());
    const b2Body* own = PhysicsWorldInternals::B2(_collider->Body());
    if (_kind == EffectorKind2D::Area) {
        // A force angle of 90 on an effector body turned by 90 degrees pushes towards 180, along
        // -x.
        float angle = _area.forceAngle * Mathf::Deg2Rad + (_area.useGlobalAngle ? 0.0f : own->GetAngle());
        b2Vec2 force = _area.forceMagnitude * b2Vec2(std::cos(angle), std::sin(angle));
        force -= (_area.drag * body->GetMass()) * body->GetLinearVelocity();
        body->ApplyForceToCenter(force, true);
        if (_area.angularDrag != 0.0f) {
            b2Vec2 c = body->GetLocalCenter();
            // GetInertia() is about the body's origin; this moves it to the centre of mass.
            float inertia = body->GetInertia() - body->GetMass() * b2Dot(c, c);
            body->ApplyTorque(-_area.angularDrag * inertia * body->GetAngularVelocity(), true);
        }
        return;
    }
    float level = own->GetPosition().y + _buoyancy.surfaceLevel;
    const b2Transform& xf = body->GetTransform();
    Submerged total;
    b2Vec2 weighted(0.0f, 0.0f);
    // Shapes other than polygons and circles add no area, so they get no lift.
    for (const b2Fixture* f : PhysicsWorldInternals::Fixtures(other)) {
        Submerged s;
        if (f->GetType() == b2Shape::e_polygon)
            s = PolygonBelow(*static_cast<const b2PolygonShape*>(f->GetShape()), xf, level);
        else if (f->GetType() == b2Shape::e_circle)
            s = CircleBelow(*static_cast<const b2CircleShape*>(f->GetShape()), xf, level);
        total.area += s.area;
        weighted += s.area * s.centroid;
    }
    if (total.area <= 0.0f) return;
    b2Vec2 centroid = (1.0f / total.area) * weighted;
    // The minus turns lift against gravity: density 2, area 0.5, scale 1 and gravity (0, -10) give
    // (0, 10).
    b2Vec2 lift = (-_buoyancy.density * total.area * body->GetGravityScale()) * ToB2(gravity);
    // Acting at the submerged centroid instead of the centre of mass, the lift can also turn the
    // body.
    body->ApplyForce(lift, centroid, true);
    b2Vec2 drag = (-_buoyancy.linearDrag * total.area) * body->GetLinearVelocityFromWorldPoint(centroid);
    float flowAngle = _buoyancy.flowAngle * Mathf::Deg2Rad;
    b2Vec2 flow = (_buoyancy.flowMagnitude * total.area) * b2Vec2(std::cos(flowAngle), std::sin(flowAngle));
    body->ApplyForce(drag + flow, centroid, true);
    if (_buoyancy.angularDrag != 0.0f)
        body->ApplyTorque(-_buoyancy.angularDrag * total.area * body->GetAngularVelocity(), true);
}

} // namespace Engine
