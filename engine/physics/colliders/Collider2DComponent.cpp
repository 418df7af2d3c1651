#include "engine/physics/colliders/Collider2DComponent.h"

#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/BodyFrame2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

namespace {

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

ColliderPlacement2D Compose(const ColliderPlacement2D& outer, const ColliderPlacement2D& inner) {
    ColliderPlacement2D m;
    m.a = outer.a * inner.a + outer.b * inner.c;
    m.b = outer.a * inner.b + outer.b * inner.d;
    m.c = outer.c * inner.a + outer.d * inner.c;
    m.d = outer.c * inner.b + outer.d * inner.d;
    m.tx = outer.a * inner.tx + outer.b * inner.ty + outer.tx;
    m.ty = outer.c * inner.tx + outer.d * inner.ty + outer.ty;
    return m;
}

// The object's local position, z rotation and scale in the plane. Built from the local values
// only, so a moving body does not make its colliders look changed.
ColliderPlacement2D LocalPlacement(const Transform& t) {
    Vector3 p = t.localPosition();
    Vector3 s = t.localScale();
    float r = t.localRotation().eulerAngles().z * Mathf::Deg2Rad;
    float cs = Mathf::Cos(r), sn = Mathf::Sin(r);
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y};
}

} // namespace

Vector2 ColliderPlacement2D::AxisScale() const { return {Mathf::Sqrt(a * a + c * c), Mathf::Sqrt(b * b + d * d)}; }
float ColliderPlacement2D::Angle() const { return Mathf::Atan2(c, a) * Mathf::Rad2Deg; }

Collider2DComponent::~Collider2DComponent() {
    PhysicsScene2D::Leave(*this, _scene, [this] { ReleaseHandle(); });
}

void Collider2DComponent::OnEnable() {
    if (PhysicsScene2D::Join(*this, _scene)) Refresh();
}

void Collider2DComponent::OnDisable() {
    PhysicsScene2D::Leave(*this, _scene, [this] { ReleaseHandle(); });
}

void Collider2DComponent::OnDestroy() { OnDisable(); }

Rigidbody2D* Collider2DComponent::attachedRigidbody() const { return AttachedRigidbodyAt(SceneObject::HierarchyVersion()); }

Rigidbody2D* Collider2DComponent::AttachedRigidbodyAt(std::uint64_t version) const {
    // Asked for every collider at every step and for both sides of every contact report: the walk
    // up the hierarchy is made again only after the hierarchy changed.
    if (version != _rigidbodyFoundAt) {
        SceneObject* object = gameObjectPtr();
        _attachedRigidbody = object ? object->GetComponentInParent<Rigidbody2D>(true).get() : nullptr;
        _rigidbodyFoundAt = version;
    }
    return _attachedRigidbody;
}

ColliderPlacement2D Collider2DComponent::ComputePlacement(const Rigidbody2D* rigidbody) const {
    ColliderPlacement2D m;
    const SceneObject* object = gameObjectPtr();
    const SceneObject* bodyObject = rigidbody ? rigidbody->gameObjectPtr() : object;
    for (const SceneObject* o = object; o && o != bodyObject; o = o->parentPtr()) m = Compose(LocalPlacement(o->transform()), m);
    // The body's frame has the object's world position and rotation but no scale: the scale of the
    // body's object and its ancestors goes into the shape.
    float sx = 1.0f, sy = 1.0f;
    for (const SceneObject* o = bodyObject; o; o = o->parentPtr()) {
        Vector3 s = o->transform().localScale();
        sx *= s.x;
        sy *= s.y;
    }
    return Compose({sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}, m);
}

void Collider2DComponent::PlaceStaticBody() {
    Vector3 position = transform().position();
    Quaternion rotation = transform().rotation();
    if (Same(position, _seenPosition) && Same(rotation, _seenRotation)) return;
    _staticBody->SetTransform({position.x, position.y}, BodyFrame2D::Angle(transform()));
    _seenPosition = position;
    _seenRotation = rotation;
}

void Collider2DComponent::Refresh() {
    if (!_scene) return;
    const std::uint64_t hierarchyVersion = SceneObject::HierarchyVersion();
    Rigidbody2D* rigidbody = AttachedRigidbodyAt(hierarchyVersion);
    Body2D* body = rigidbody ? rigidbody->EnsureBody() : nullptr;
    if (!body) rigidbody = nullptr;
    int layer = gameObjectPtr()->layer();
    // Run for every collider at every step: the placement (the local values between the collider and
    // its body and the scale above) and the static body's pose only follow the object's transform.
    // Had the version moved on since it was read, the stamp would only fail to match at the next step.
    const TransformStamp stamp = TransformStamp::Of(transform(), hierarchyVersion);
    if (_handle && rigidbody == _boundRigidbody && stamp == _placedAt) {
        if (layer != _layer) {
            _layer = layer;
            _handle->SetLayer(layer);
        }
        return;
    }
    ColliderPlacement2D placement = ComputePlacement(rigidbody);
    if (_handle && rigidbody == _boundRigidbody) {
        _placedAt = stamp;
        if (!(placement == _placement)) {
            _placement = placement;
            // A shape the layer refuses (an object scaled to nothing) keeps the last one it took;
            // thrown on, it would cost the whole scene its step.
            try {
                ApplyShape(*_handle, placement);
            } catch (...) {
                Debug::LogException(std::current_exception(), this);
            }
        }
        if (layer != _layer) {
            _layer = layer;
            _handle->SetLayer(layer);
        }
        if (_staticBody) PlaceStaticBody();
        return;
    }
    ReleaseHandle();
    PhysicsWorld2D& world = _scene->world();
    if (!body) {
        BodyDef2D def;
        def.type = BodyType2D::Static;
        _seenPosition = transform().position();
        _seenRotation = transform().rotation();
        def.position = _seenPosition;
        def.rotation = BodyFrame2D::Angle(transform());
        def.userObject = this;
        _staticBody = body = world.CreateBody(def);
    }
    ColliderDef2D def;
    def.density = _density;
    def.material = _material;
    def.isTrigger = _isTrigger;
    def.layer = layer;
    def.userObject = this;
    _placement = placement;
    _layer = layer;
    _boundRigidbody = rigidbody;
    _placedAt = stamp;
    try {
        _handle = CreateHandle(world, body, def, placement);
    } catch (...) {
        Debug::LogException(std::current_exception(), this);
        ReleaseHandle();
        return;
    }
    _scene->ReapplyIgnores(*this);
}

void Collider2DComponent::ReleaseHandle() {
    if (_scene) {
        PhysicsWorld2D& world = _scene->world();
        if (_handle) world.DestroyCollider(_handle);
        if (_staticBody) world.DestroyBody(_staticBody);
    }
    _handle = nullptr;
    _staticBody = nullptr;
    _boundRigidbody = nullptr;
    _placedAt = {};
}

void Collider2DComponent::ShapeChanged() {
    if (_handle) ApplyShape(*_handle, _placement);
}

void Collider2DComponent::SetOffset(Vector2 offset) {
    _offset = offset;
    ShapeChanged();
}

void Collider2DComponent::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    if (_handle) _handle->SetIsTrigger(isTrigger);
}

void Collider2DComponent::SetSharedMaterial(vx::ObjectRef<PhysicsMaterial2D> material) {
    _material = std::move(material);
    if (_handle) _handle->SetMaterial(_material);
}

void Collider2DComponent::SetDensity(float density) {
    if (_handle) _handle->SetDensity(density);
    _density = density;
}

Rect Collider2DComponent::bounds() const {
    if (_handle) return _handle->Bounds();
    return Rect(Vector2(transform().position()), Vector2::zero());
}

bool Collider2DComponent::OverlapPoint(Vector2 worldPoint) const { return _handle && _handle->OverlapPoint(worldPoint); }

bool Collider2DComponent::IsTouching(const Collider2DComponent& other) const { return Physics2D::IsTouching(*this, other); }

} // namespace Engine
