#include "engine/core/Transform.h"

#include "engine/core/scene/SceneObject.h"

namespace Engine {

Transform* Transform::parent() const {
    SceneObject* p = _owner->parentPtr();
    return p ? &p->transform() : nullptr;
}

void Transform::Changed() {
    ++_changeCount;
    MarkWorldDirty();
}

// A dirty transform has dirty descendants, so the walk stops at the first one already marked.
void Transform::MarkWorldDirty() {
    if (_worldDirty && _hasChanged) return;
    _worldDirty = true;
    _hasChanged = true;
    for (const auto& child : _owner->children()) child->transform().MarkWorldDirty();
}

void Transform::CopyLocalFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    Changed();
}

void Transform::SetLocalPosition(Vector3 value) {
    _localPosition = value;
    Changed();
}

void Transform::SetLocalRotation(Quaternion value) {
    _localRotation = Quaternion::Normalize(value);
    Changed();
}

void Transform::SetLocalScale(Vector3 value) {
    _localScale = value;
    Changed();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    _localPosition = position;
    _localRotation = Quaternion::Normalize(rotation);
    Changed();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        if (Transform* p = parent()) {
            _world = p->localToWorldMatrix() * local;
            _worldRotation = p->rotation() * _localRotation;
        } else {
            _world = local;
            _worldRotation = _localRotation;
        }
        _worldDirty = false;
    }
    return _world;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

void Transform::SetPosition(Vector3 value) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    localToWorldMatrix();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion value) {
    Transform* p = parent();
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    Transform* p = parent();
    SetLocalPositionAndRotation(p ? p->InverseTransformPoint(position) : position,
                                p ? Quaternion::Inverse(p->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), _localScale) : _localScale;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World) SetPosition(position() + translation);
    else SetPosition(position() + TransformDirection(translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) SetLocalRotation(_localRotation * delta);
    else SetRotation(delta * rotation());
}

Vector3 Transform::TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

} // namespace Engine
