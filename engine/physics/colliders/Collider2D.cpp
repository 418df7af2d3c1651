/*
 * Keeps a collider's stored settings and its Box2D fixtures in step. Changes of shape, trigger
 * flag and enabled state destroy or create fixtures, while density, surface values and layer are
 * applied to the fixtures already there. Derived classes supply only geometry, through
 * BuildShapes. Whenever fixtures come or go, the world is told which layer changed and the body
 * reapplies its mass; neither can happen while Box2D is inside a step.
 */
#include "engine/physics/colliders/Collider2D.h"

#include "base/errors/Exception.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Collider2D::Collider2D(Body2D* body, PhysicsId id, ColliderKind2D kind, const ColliderDef2D& def)
    : _body(body), _id(id), _kind(kind), _userObject(def.userObject), _offset(def.offset), _density(def.density),
      _material(def.material), _friction(def.friction), _bounciness(def.bounciness), _isTrigger(def.isTrigger),
      _enabled(def.enabled), _layer(def.layer), _userId(def.userId) {
    // Attach is paired with a Detach in SetMaterial and in the destructor, so a material does not
    // stay attached to a collider that is gone.
    if (_material) _material->Attach(this);
}

Collider2D::~Collider2D() {
    if (_material) _material->Detach(this);
}

PhysicsWorld2D& Collider2D::World() const { return _body->World(); }

void Collider2D::CreateFixtures() {
    // Without fixtures the settings are still kept, and the next CreateFixtures call picks them
    // up.
    if (!_enabled || !_body->_body) return;
    if (_body->_body->GetWorld()->IsLocked()) throw vx::InvalidOperationException("Colliders cannot change during a step.");
    ColliderShapes shapes;
    BuildShapes(shapes);
    b2FixtureDef fd;
    fd.friction = Friction();
    fd.restitution = Bounciness();
    fd.restitutionThreshold = PhysicsWorldInternals::Of(World()).def.preset.restitutionThreshold;
    fd.density = _density;
    fd.isSensor = _isTrigger;
    // Lets code that is handed a Box2D fixture find its collider again.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    auto add = [&](const b2Shape& shape) {
        // CreateFixture clones the shape, so pointing at the local shapes is enough.
        fd.shape = &shape;
        _fixtures.push_back(_body->_body->CreateFixture(&fd));
    };
    for (const auto& s : shapes.polygons) add(s);
    for (const auto& s : shapes.circles) add(s);
    for (const auto& s : shapes.edges) add(s);
    // The layer goes out as a one-bit mask: layer 3 gives 8.
    PhysicsWorldInternals::Of(World()).LayersChanged(1u << _layer);
    _body->ReapplyMass();
}

void Collider2D::DestroyFixtures() {
    // With nothing to remove, as on a disabled collider, there is no lock check and no layer or
    // mass update.
    if (_fixtures.empty()) return;
    if (_body->_body->GetWorld()->IsLocked()) throw vx::InvalidOperationException("Colliders cannot change during a step.");
    // Box2D ends the fixtures' contacts here; the pairs report their exits after the next step.
    for (b2Fixture* f : _fixtures) _body->_body->DestroyFixture(f);
    _fixtures.clear();
    PhysicsWorldInternals::Of(World()).LayersChanged(1u << _layer);
    _body->ReapplyMass();
}

void Collider2D::Rebuild() {
    DestroyFixtures();
    CreateFixtures();
}

void Collider2D::SetOffset(Vector2 offset) {
    CheckFinite(offset, "offset");
    _offset = offset;
    Rebuild();
}

void Collider2D::SetDensity(float density) {
    if (!(density >= 0.0f) || !std::isfinite(density)) throw vx::ArgumentOutOfRangeException("density", "Density cannot be negative.");
    _density = density;
    for (b2Fixture* f : _fixtures) f->SetDensity(density);
    // Box2D does not recompute a body's mass when a fixture's density changes.
    _body->ReapplyMass();
}

void Collider2D::SetMaterial(vx::ObjectRef<PhysicsMaterial2D> material) {
    // The old material must be detached before the reference to it is replaced.
    if (_material) _material->Detach(this);
    _material = std::move(material);
    if (_material) _material->Attach(this);
    ApplySurface();
}

float Collider2D::Friction() const { return _material ? _material->Friction() : _friction; }
float Collider2D::Bounciness() const { return _material ? _material->Bounciness() : _bounciness; }

void Collider2D::SetFriction(float friction) {
    // While a material is set its friction stays in force; this value counts again once the
    // material is cleared.
    _friction = friction;
    ApplySurface();
}

void Collider2D::SetBounciness(float bounciness) {
    _bounciness = bounciness;
    ApplySurface();
}

void Collider2D::ApplySurface() {
    if (_fixtures.empty()) return;
    for (b2Fixture* f : _fixtures) {
        f->SetFriction(Friction());
        f->SetRestitution(Bounciness());
    }
    // Box2D mixes the values into a contact when it is created: refresh the existing ones.
    for (b2ContactEdge* ce = _body->_body->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        // The contact list belongs to the body and so covers its other colliders too; this
        // collider's fixture may be on either side of a contact.
        bool ours = std::find(_fixtures.begin(), _fixtures.end(), c->GetFixtureA()) != _fixtures.end() ||
                    std::find(_fixtures.begin(), _fixtures.end(), c->GetFixtureB()) != _fixtures.end();
        if (!ours) continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    _isTrigger = isTrigger;
    Rebuild();
}

void Collider2D::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    if (enabled) {
        // Set before the call, because CreateFixtures returns at once for a disabled collider.
        _enabled = true;
        CreateFixtures();
    } else {
        // Comes before the flag: if this throws during a step, the collider stays enabled and
        // keeps its fixtures.
        DestroyFixtures();
        _enabled = false;
    }
}

void Collider2D::SetLayer(int layer) {
    if (layer < 0 || layer >= PhysicsLayers::kCount) throw vx::ArgumentOutOfRangeException("layer", "Layer must be between 0 and 31.");
    if (layer != _layer) {
        PhysicsWorld2D::Impl& w = PhysicsWorldInternals::Of(World());
        // Unindexing must run while _layer still holds the old layer, and indexing once it holds
        // the new one.
        w.UnindexCollider(*this);
        _layer = layer;
        w.IndexCollider(*this);
        w.BodyLayersChange(*_body);
    }
    Refilter();
}

void Collider2D::Refilter() {
    // Box2D flags the fixture's existing contacts to be filtered again in the next step.
    for (b2Fixture* f : _fixtures) f->Refilter();
}

Rect Collider2D::Bounds() const {
    const b2Transform& xf = _body->_body->GetTransform();
    b2AABB box;
    bool any = false;
    auto add = [&](const b2Shape& shape) {
        for (int child = 0; child < shape.GetChildCount(); ++child) {
            b2AABB a;
            shape.ComputeAABB(&a, xf, child);
            // The first shape's box is taken as it is, since a default b2AABB holds no usable
            // bounds to combine with.
            if (any) box.Combine(a);
            else box = a;
            any = true;
        }
    };
    if (!_fixtures.empty()) {
        for (const b2Fixture* f : _fixtures) add(*f->GetShape());
    } else {
        // No fixtures to read, so the shapes are built just for measuring and dropped afterwards.
        ColliderShapes shapes;
        BuildShapes(shapes);
        for (const auto& s : shapes.polygons) add(s);
        for (const auto& s : shapes.circles) add(s);
        for (const auto& s : shapes.edges) add(s);
    }
    if (!any) {
        // With no shape at all the result is an empty rectangle at the offset: a body at (2, 1)
        // without rotation and an offset of (1, 0) give (3, 1).
        b2Vec2 p = b2Mul(xf, ToB2(_offset));
        return Rect(p.x, p.y, 0.0f, 0.0f);
    }
    return Rect::MinMaxRect(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // A collider without fixtures contains no point, and neither does a Box2D edge shape.
    for (const b2Fixture* f : _fixtures)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

} // namespace Engine
