#include "engine/physics/Rigidbody2D.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/BodyFrame2D.h"
#include "engine/physics/colliders/Collider2DComponent.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <bit>
#include <cstdint>

namespace Engine {

namespace {
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
} // namespace

Rigidbody2D::~Rigidbody2D() {
    PhysicsScene2D::Leave(*this, _scene, [this] { ReleaseBody(); });
}

Body2D* Rigidbody2D::CreateBody() {
    if (!PhysicsScene2D::Join(*this, _scene)) return nullptr;
    BodyDef2D def = _settings;
    def.position = transform().position();
    def.rotation = BodyFrame2D::Angle(transform());
    def.simulated = _settings.simulated && isActiveAndEnabled();
    def.userObject = this;
    _body = _scene->world().CreateBody(def);
    ++PhysicsScene2D::s_bodyChanges;
    if (!_useAutoMass) _body->SetMass(_mass);
    if (_centerSet) _body->SetCenterOfMass(_center);
    _pushedPosition = _body->Position();
    _pushedRotation = _body->Rotation();
    _rotationWritten = false;
    RememberTransform();
    return _body;
}

void Rigidbody2D::ReleaseBody() {
    if (!_body) return;
    _scene->ReleaseDependents(*this);
    _scene->world().DestroyBody(_body);
    _body = nullptr;
    ++PhysicsScene2D::s_bodyChanges;
}

void Rigidbody2D::ApplySimulated() {
    if (_body) _body->SetSimulated(_settings.simulated && isActiveAndEnabled());
}

void Rigidbody2D::OnEnable() {
    if (!EnsureBody()) return;
    ApplySimulated();
    // Colliders below that were static (or on another body) move onto this one now.
    SceneObject* self = gameObjectPtr();
    auto colliders = _scene->_colliders;
    for (Collider2DComponent* c : colliders) {
        SceneObject* object = c->gameObjectPtr();
        if (object && (object == self || object->IsChildOf(self))) c->Refresh();
    }
}

void Rigidbody2D::OnDisable() {
    if (_body) _body->SetSimulated(false);
}

void Rigidbody2D::OnDestroy() {
    PhysicsScene2D::Leave(*this, _scene, [this] { ReleaseBody(); });
}

void Rigidbody2D::RememberTransform() { RememberTransform(TransformStamp::Of(transform())); }

void Rigidbody2D::RememberTransform(const TransformStamp& stamp) {
    const Transform& t = transform();
    _seenPosition = t.position();
    _seenRotation = t.rotation();
    _seenAt = stamp;
}

void Rigidbody2D::PullTransform() {
    if (!_body) return;
    // Run for every body at every step: most transforms were written by nobody since.
    const TransformStamp stamp = TransformStamp::Of(transform());
    if (stamp == _seenAt) return;
    Vector3 position = transform().position();
    Quaternion rotation = transform().rotation();
    _seenAt = stamp;
    // Someone else wrote the transform or an ancestor: its local rotation is no longer this body's.
    _rotationWritten = false;
    if (Same(position, _seenPosition) && Same(rotation, _seenRotation)) return;
    _body->SetTransform({position.x, position.y}, BodyFrame2D::Angle(transform()));
    if (_body->Type() == BodyType2D::Dynamic) _body->WakeUp();
    _seenPosition = position;
    _seenRotation = rotation;
    _pushedPosition = _body->Position();
    _pushedRotation = _body->Rotation();
}

namespace {

// t.position().z, summed as Matrix4x4::TranslationOfProduct sums it for the world pose (the same
// bits whether that pose is stale or not), without the rest of the pose.
float WorldDepth(const Transform& t) {
    const Transform* parent = t.parent();
    const Vector3 local = t.localPosition();
    if (!parent) return local.z;
    const Matrix4x4& m = parent->localToWorldMatrix();
    const float column[4] = {local.x, local.y, local.z, 1.0f};
    float sum = 0.0f;
    for (int k = 0; k < 4; ++k) sum += m.m[2][k] * column[k];
    return sum;
}

} // namespace

void Rigidbody2D::WriteTransform() {
    Vector2 p = _body->Position();
    float r = _body->Rotation();
    Transform& t = transform();
    // The depth alone: the rest of the world pose the write replaces is not worked out.
    float z = WorldDepth(t);
    // Nothing that follows this transform learns from the write: this body took the pose already and
    // the colliders on its object are placed in the body's own frame.
    const Transform::FollowerWrite quiet(t);
    // The one walk up the chain of this write. The write changes this transform alone and leaves the
    // hierarchy as it is: the stamp after it is this one with the transform's new changes added, and
    // the parent's stamp is this one without the transform's own changes.
    const TransformStamp before = TransformStamp::Of(t);
    const std::uint64_t ownChanges = t.changeCount();
    if (_rotationWritten && SameBits(r, _pushedRotation) && before == _seenAt) {
        // The angle is the one this body wrote last, and neither the transform nor an ancestor changed
        // since: the local rotation either branch below would write is the one the transform holds.
        // Only the position moves, placed as both branches place it.
        const Transform* parent = t.parent();
        const Vector3 world{p.x, p.y, z};
        t.SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
    } else if (BodyFrame2D::IsUnderMirror(t)) {
        // SetPosition and BodyFrame2D::SetAngle in one write: neither reads what the other writes.
        const Transform& parent = *t.parent();
        const TransformStamp parentStamp{before.hierarchy, before.changes - ownChanges};
        t.SetLocalPositionAndRotation(parent.InverseTransformPoint({p.x, p.y, z}),
                                      BodyFrame2D::LocalRotationUnderMirror(t, ParentFrameAngle(parent, parentStamp), r));
    } else {
        t.SetPositionAndRotation({p.x, p.y, z}, Quaternion::Euler(0.0f, 0.0f, r));
    }
    _rotationWritten = true;
    _pushedPosition = p;
    _pushedRotation = r;
    RememberTransform({before.hierarchy, before.changes + (t.changeCount() - ownChanges)});
}

float Rigidbody2D::ParentFrameAngle(const Transform& parent, const TransformStamp& stamp) {
    if (!(stamp == _parentFrameAt)) {
        _parentFrameAngle = BodyFrame2D::Angle(parent);
        _parentFrameAt = stamp;
    }
    return _parentFrameAngle;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _settings.type = type;
    if (_body) {
        _body->SetType(type);
        if (!_useAutoMass) _body->SetMass(_mass);
    }
}

float Rigidbody2D::mass() const { return _useAutoMass && _body ? _body->Mass() : _mass; }

void Rigidbody2D::SetMass(float mass) {
    _mass = mass;
    _useAutoMass = false;
    if (_body) _body->SetMass(mass);
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    if (value == _useAutoMass) return;
    if (!value) {
        SetMass(mass());
        return;
    }
    _useAutoMass = true;
    if (!_body) return;
    _body->ResetMass();
    if (_centerSet) _body->SetCenterOfMass(_center);
}

Vector2 Rigidbody2D::centerOfMass() const { return _body ? _body->CenterOfMass() : _center; }

void Rigidbody2D::SetCenterOfMass(Vector2 localCenter) {
    _center = localCenter;
    _centerSet = true;
    if (_body) _body->SetCenterOfMass(localCenter);
}

Vector2 Rigidbody2D::worldCenterOfMass() const { return _body ? _body->WorldCenterOfMass() : position(); }
float Rigidbody2D::inertia() const { return _body ? _body->Inertia() : 0.0f; }

void Rigidbody2D::SetGravityScale(float scale) {
    _settings.gravityScale = scale;
    if (_body) _body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    _settings.drag = drag;
    if (_body) _body->SetDrag(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _settings.angularDrag = drag;
    if (_body) _body->SetAngularDrag(drag);
}

CollisionDetectionMode2D Rigidbody2D::collisionDetectionMode() const {
    return _settings.continuous ? CollisionDetectionMode2D::Continuous : CollisionDetectionMode2D::Discrete;
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    _settings.continuous = mode == CollisionDetectionMode2D::Continuous;
    if (_body) _body->SetContinuous(_settings.continuous);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _settings.simulated = simulated;
    ApplySimulated();
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    _settings.constraints = constraints;
    if (_body) _body->SetConstraints(constraints);
}

Vector2 Rigidbody2D::position() const { return _body ? _body->Position() : Vector2(transform().position()); }

void Rigidbody2D::SetPosition(Vector2 position) {
    if (_body) {
        _body->SetPosition(position);
        if (_body->Type() == BodyType2D::Dynamic) _body->WakeUp();
        WriteTransform();
    } else {
        transform().SetPosition({position.x, position.y, transform().position().z});
    }
}

float Rigidbody2D::rotation() const { return _body ? _body->Rotation() : transform().eulerAngles().z; }

void Rigidbody2D::SetRotation(float degrees) {
    if (_body) {
        _body->SetRotation(degrees);
        if (_body->Type() == BodyType2D::Dynamic) _body->WakeUp();
        WriteTransform();
    } else {
        transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
    }
}

Vector2 Rigidbody2D::velocity() const { return _body ? _body->Velocity() : _settings.velocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    _settings.velocity = velocity;
    if (_body) _body->SetVelocity(velocity);
}

float Rigidbody2D::angularVelocity() const { return _body ? _body->AngularVelocity() : _settings.angularVelocity; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _settings.angularVelocity = degreesPerSecond;
    if (_body) _body->SetAngularVelocity(degreesPerSecond);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (_body) _body->AddForce(force, mode);
}

void Rigidbody2D::AddRelativeForce(Vector2 relativeForce, ForceMode2D mode) {
    if (!_body) return;
    float r = _body->Rotation() * Mathf::Deg2Rad;
    float c = Mathf::Cos(r), s = Mathf::Sin(r);
    _body->AddForce({c * relativeForce.x - s * relativeForce.y, s * relativeForce.x + c * relativeForce.y}, mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode) {
    if (_body) _body->AddForceAtPosition(force, worldPosition, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (_body) _body->AddTorque(torque, mode);
}

bool Rigidbody2D::IsAwake() const { return _body && _body->IsAwake(); }

void Rigidbody2D::Sleep() {
    if (_body) _body->Sleep();
}

void Rigidbody2D::WakeUp() {
    if (_body) _body->WakeUp();
}

Vector2 Rigidbody2D::GetPoint(Vector2 worldPoint) const {
    return _body ? _body->GetPoint(worldPoint) : Vector2(transform().InverseTransformPoint(worldPoint));
}

Vector2 Rigidbody2D::GetRelativePoint(Vector2 localPoint) const {
    return _body ? _body->GetRelativePoint(localPoint) : Vector2(transform().TransformPoint(localPoint));
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::Rigidbody2D);
