// The world's queries: overlaps, rays, touching and signed distance.

#include "engine/physics/PhysicsQueries.h"

#include "engine/core/math/Mathf.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace Engine {

namespace {

using Impl = PhysicsWorld2D::Impl;

bool Accepts(const Impl& w, const b2Fixture* fixture, std::uint32_t mask) {
    const Collider2D* c = Impl::ColliderOf(fixture);
    if (!c) return false;
    if (fixture->IsSensor() && !w.def.queriesHitTriggers) return false;
    return ((mask >> c->Layer()) & 1u) != 0;
}

struct AabbCollector final : b2QueryCallback {
    // Only the fixtures the mask accepts are kept, so a query whose box meets nothing of its layers
    // allocates nothing.
    std::vector<b2Fixture*> fixtures;
    const Impl* w = nullptr;
    std::uint32_t mask = 0;
    bool ReportFixture(b2Fixture* fixture) override {
        if (Accepts(*w, fixture, mask)) fixtures.push_back(fixture);
        return true;
    }
};

struct RayCollector final : b2RayCastCallback {
    const Impl* w;
    std::uint32_t mask;
    std::vector<RaycastHit2D> hits;
    float length;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(*w, fixture, mask)) return -1.0f;
        Collider2D* c = Impl::ColliderOf(fixture);
        for (auto& h : hits) {
            if (h.collider != c) continue;
            if (fraction < h.fraction) h = {c, FromB2(point), FromB2(normal), fraction * length, fraction};
            return 1.0f;
        }
        hits.push_back({c, FromB2(point), FromB2(normal), fraction * length, fraction});
        return 1.0f;
    }
};

// Box2D's manifold for two convex children, normal from A to B; false when the kinds have none.
bool Collide(const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB, b2Manifold& m,
             bool& swapped) {
    using S = b2Shape;
    swapped = false;
    auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
    auto poly = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
    auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
    S::Type ta = a->GetType(), tb = b->GetType();
    if (ta == S::e_circle && tb == S::e_circle) { b2CollideCircles(&m, circle(a), xfA, circle(b), xfB); return true; }
    if (ta == S::e_polygon && tb == S::e_circle) { b2CollidePolygonAndCircle(&m, poly(a), xfA, circle(b), xfB); return true; }
    if (ta == S::e_polygon && tb == S::e_polygon) { b2CollidePolygons(&m, poly(a), xfA, poly(b), xfB); return true; }
    if (ta == S::e_edge && tb == S::e_circle) { b2CollideEdgeAndCircle(&m, edge(a), xfA, circle(b), xfB); return true; }
    if (ta == S::e_edge && tb == S::e_polygon) { b2CollideEdgeAndPolygon(&m, edge(a), xfA, poly(b), xfB); return true; }
    if (tb == S::e_edge && ta == S::e_edge) return false;
    swapped = true;
    return Collide(b, xfB, a, xfA, m, swapped) && (swapped = true);
}

// Sorts found colliders by id and drops repeats.
void SortById(std::vector<Collider2D*>& found) {
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) { return a->Id() < b->Id(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

bool OverlapsChild(const b2Shape& probe, const b2Transform& xf, const b2Fixture* f, int child) {
    return b2TestOverlap(&probe, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform());
}

// The shape a query looks with, placed at `xf`; built on first need, so that a query whose candidates
// are all far away builds none. `reach` holds it with room to spare.
struct BoxProbe {
    float hx, hy;
    b2Transform xf;
    b2AABB reach;
    bool built = false;
    b2PolygonShape shape;
    const b2Shape& Get() {
        if (!built) shape.SetAsBox(hx, hy);
        built = true;
        return shape;
    }
};

struct CircleProbe {
    b2CircleShape shape;
    b2Transform xf;
    b2AABB reach;
    const b2Shape& Get() const { return shape; }
};

// The colliders of the mask's layers that overlap the probe, tested one by one: what the tree query
// would find. A fixture has a proxy in the tree only while its body is simulated, and its proxy box
// (kept by Box2D since the last move) holds it where it is now, as the tree's own box does. Box2D
// counts shapes closer than a few millionths as overlapping, so only fixtures whose proxy boxes stay
// clear of the probe's reach (its box widened by far more than that) are set aside unseen. The
// layer builds polygons, circles and edges only: one child, one proxy a fixture.
template <class Probe>
std::vector<Collider2D*> OverlappingDirect(const Impl& w, const std::vector<Collider2D*>& candidates, Probe& probe) {
    std::vector<Collider2D*> found;
    const b2AABB& reach = probe.reach;
    for (Collider2D* c : candidates) {
        const auto& fixtures = PhysicsWorldInternals::Fixtures(*c);
        if (fixtures.empty()) continue;
        const b2Fixture* first = fixtures.front();
        if (!first->GetBody()->IsEnabled()) continue;
        // A collider's fixtures are all triggers or none.
        if (first->IsSensor() && !w.def.queriesHitTriggers) continue;
        for (const b2Fixture* f : fixtures) {
            const b2AABB& box = f->GetAABB(0);
            // Upright first: most queries look above or beside what they might meet.
            if (box.upperBound.y < reach.lowerBound.y || box.lowerBound.y > reach.upperBound.y ||
                box.upperBound.x < reach.lowerBound.x || box.lowerBound.x > reach.upperBound.x)
                continue;
            if (OverlapsChild(probe.Get(), probe.xf, f, 0)) {
                found.push_back(c);
                break;
            }
        }
    }
    return found;
}

// The colliders of the mask's layers that overlap the probe, in id order.
template <class Probe>
std::vector<Collider2D*> Overlapping(const Impl& w, Probe& probe, std::uint32_t layerMask) {
    if (const std::vector<Collider2D*>* few = w.FewCollidersOfLayers(layerMask)) return OverlappingDirect(w, *few, probe);
    const b2Shape& shape = probe.Get();
    b2AABB aabb;
    shape.ComputeAABB(&aabb, probe.xf, 0);
    AabbCollector found;
    found.w = &w;
    found.mask = layerMask;
    w.world.QueryAABB(&found, aabb);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : found.fixtures) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            if (OverlapsChild(shape, probe.xf, f, child)) {
                out.push_back(Impl::ColliderOf(f));
                break;
            }
        }
    }
    SortById(out);
    return out;
}

// A box around `center` reaching `extent` (plus the shape's skin) and a margin on each side.
b2AABB Reach(b2Vec2 center, b2Vec2 extent, float skin) {
    // Far above both the distance Box2D still counts as overlapping and the rounding of the extent.
    constexpr float kMargin = b2_linearSlop;
    const b2Vec2 r(extent.x + skin + kMargin, extent.y + skin + kMargin);
    b2AABB box;
    box.lowerBound = center - r;
    box.upperBound = center + r;
    return box;
}

} // namespace

std::vector<Collider2D*> PhysicsWorld2D::OverlapBox(Vector2 center, Vector2 size, float angle, std::uint32_t layerMask) const {
    if (!(size.x > 0.0f && size.y > 0.0f)) return {};
    const Impl& w = *_impl;
    // The same box over the same layers, none of whose colliders changed or moved since: the same
    // colliders overlap it.
    const Impl::BoxKey key{std::bit_cast<std::uint32_t>(center.x), std::bit_cast<std::uint32_t>(center.y),
                           std::bit_cast<std::uint32_t>(size.x), std::bit_cast<std::uint32_t>(size.y),
                           std::bit_cast<std::uint32_t>(angle), layerMask, w.def.queriesHitTriggers};
    for (const Impl::BoxQuery& known : w.boxQueries)
        if (known.valid && known.key == key) return known.found;
    BoxProbe probe;
    probe.hx = size.x * 0.5f;
    probe.hy = size.y * 0.5f;
    // Most boxes are upright: no sine or cosine for them (sin 0 and cos 0 are exact).
    b2Rot rotation;
    if (angle == 0.0f && !std::signbit(angle)) rotation.SetIdentity();
    else rotation.Set(angle * Mathf::Deg2Rad);
    probe.xf = b2Transform(ToB2(center), rotation);
    const float c = std::fabs(rotation.c), s = std::fabs(rotation.s);
    probe.reach = Reach(probe.xf.p, b2Vec2(c * probe.hx + s * probe.hy, s * probe.hx + c * probe.hy), probe.shape.m_radius);
    std::vector<Collider2D*> found = Overlapping(w, probe, layerMask);
    Impl::BoxQuery& kept = w.boxQueries[w.nextBoxQuery];
    w.nextBoxQuery = (w.nextBoxQuery + 1) % w.boxQueries.size();
    kept.key = key;
    kept.found = found;
    kept.valid = true;
    return found;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) const {
    if (!(radius > 0.0f)) return {};
    CircleProbe probe;
    probe.shape.m_radius = radius;
    probe.xf = b2Transform(ToB2(center), b2Rot(0.0f));
    probe.reach = Reach(probe.xf.p, b2Vec2(0.0f, 0.0f), radius);
    return Overlapping(*_impl, probe, layerMask);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) const {
    const Impl& w = *_impl;
    b2AABB aabb;
    aabb.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    aabb.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    AabbCollector found;
    found.w = &w;
    found.mask = layerMask;
    w.world.QueryAABB(&found, aabb);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : found.fixtures)
        if (f->TestPoint(ToB2(point))) out.push_back(Impl::ColliderOf(f));
    SortById(out);
    return out;
}

Collider2D* PhysicsWorld2D::ColliderAtPoint(Vector2 point, std::uint32_t layerMask) const {
    auto found = OverlapPoint(point, layerMask);
    return found.empty() ? nullptr : found.front();
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                     std::uint32_t layerMask) const {
    const Impl& w = *_impl;
    std::vector<RaycastHit2D> hits;
    float len = direction.magnitude();
    if (!(distance > 0.0f) || !(len > 0.0f) || !std::isfinite(distance)) {
        for (Collider2D* c : OverlapPoint(origin, layerMask)) hits.push_back({c, origin, Vector2(), 0.0f, 0.0f});
        return hits;
    }
    Vector2 end = origin + direction * (distance / len);
    RayCollector collector;
    collector.w = &w;
    collector.mask = layerMask;
    collector.length = distance;
    w.world.RayCast(&collector, ToB2(origin), ToB2(end));
    hits = std::move(collector.hits);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->Id() < b.collider->Id();
    });
    return hits;
}

std::optional<RaycastHit2D> PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                    std::uint32_t layerMask) const {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

bool PhysicsWorld2D::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b) return false;
    const auto& fa = PhysicsWorldInternals::Fixtures(*a);
    const auto& fb = PhysicsWorldInternals::Fixtures(*b);
    if (fa.empty() || fb.empty()) return false;
    auto ofA = [&](const b2Fixture* f) { return std::find(fa.begin(), fa.end(), f) != fa.end(); };
    auto ofB = [&](const b2Fixture* f) { return std::find(fb.begin(), fb.end(), f) != fb.end(); };
    for (b2ContactEdge* ce = fa.front()->GetBody()->GetContactList(); ce; ce = ce->next) {
        const b2Contact* c = ce->contact;
        if (!c->IsTouching()) continue;
        if ((ofA(c->GetFixtureA()) && ofB(c->GetFixtureB())) || (ofB(c->GetFixtureA()) && ofA(c->GetFixtureB())))
            return true;
    }
    return false;
}

ColliderDistance2D PhysicsWorld2D::Distance(const Collider2D* a, const Collider2D* b) const {
    ColliderDistance2D best;
    if (!a || !b) return best;
    const auto& fa = PhysicsWorldInternals::Fixtures(*a);
    const auto& fb = PhysicsWorldInternals::Fixtures(*b);
    for (const b2Fixture* f1 : fa) {
        const b2Transform& xfA = f1->GetBody()->GetTransform();
        for (int ia = 0; ia < f1->GetShape()->GetChildCount(); ++ia) {
            for (const b2Fixture* f2 : fb) {
                const b2Transform& xfB = f2->GetBody()->GetTransform();
                for (int ib = 0; ib < f2->GetShape()->GetChildCount(); ++ib) {
                    b2DistanceInput input;
                    input.proxyA.Set(f1->GetShape(), ia);
                    input.proxyB.Set(f2->GetShape(), ib);
                    input.transformA = xfA;
                    input.transformB = xfB;
                    input.useRadii = true;
                    b2SimplexCache cache;
                    cache.count = 0;
                    b2DistanceOutput out;
                    b2Distance(&out, &cache, &input);
                    ColliderDistance2D d;
                    d.isValid = true;
                    d.distance = out.distance;
                    d.pointA = FromB2(out.pointA);
                    d.pointB = FromB2(out.pointB);
                    d.normal = (d.pointB - d.pointA).normalized();
                    if (out.distance <= 0.0f) {
                        // Overlapping: the deepest point of the manifold Box2D would build.
                        const b2Shape* sa = f1->GetShape();
                        const b2Shape* sb = f2->GetShape();
                        b2EdgeShape edgeA, edgeB;
                        if (sa->GetType() == b2Shape::e_chain) {
                            static_cast<const b2ChainShape*>(sa)->GetChildEdge(&edgeA, ia);
                            sa = &edgeA;
                        }
                        if (sb->GetType() == b2Shape::e_chain) {
                            static_cast<const b2ChainShape*>(sb)->GetChildEdge(&edgeB, ib);
                            sb = &edgeB;
                        }
                        b2Manifold m;
                        m.pointCount = 0;
                        bool swapped = false;
                        if (Collide(sa, xfA, sb, xfB, m, swapped) && m.pointCount > 0) {
                            b2WorldManifold wm;
                            if (swapped) wm.Initialize(&m, xfB, sb->m_radius, xfA, sa->m_radius);
                            else wm.Initialize(&m, xfA, sa->m_radius, xfB, sb->m_radius);
                            int deepest = 0;
                            for (int k = 1; k < m.pointCount; ++k)
                                if (wm.separations[k] < wm.separations[deepest]) deepest = k;
                            float sep = std::min(0.0f, wm.separations[deepest]);
                            Vector2 n = swapped ? -FromB2(wm.normal) : FromB2(wm.normal);
                            Vector2 p = FromB2(wm.points[deepest]);
                            d.distance = sep;
                            d.normal = n;
                            d.pointA = p - n * (0.5f * sep);
                            d.pointB = p + n * (0.5f * sep);
                        }
                    }
                    if (!best.isValid || d.distance < best.distance) best = d;
                }
            }
        }
    }
    return best;
}

} // namespace Engine
