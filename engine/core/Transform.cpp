#include "engine/core/Transform.h"

#include "engine/core/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

namespace {

// The followed transforms written since the last TakeWritten, and the number of that round. Never
// destroyed: transforms of static objects may go after every other static.
struct WrittenList {
    std::vector<Transform*> items;
    std::uint64_t round = 1;
};

WrittenList& Written() {
    static WrittenList* list = new WrittenList;
    return *list;
}

} // namespace

Transform::~Transform() {
    if (_listed) std::erase(Written().items, this);
}

void Transform::AddFollower() {
    _followed = true;
    // Already passed in this round's walks (unfollowed then), it is listed now, so none is missed.
    if (_listedInRound == Written().round) NoteForFollowers();
}

void Transform::NoteForFollowers() {
    if (!_followed || _listed) return;
    _listed = true;
    Written().items.push_back(this);
}

void Transform::TakeWritten(std::vector<Transform*>& into) {
    WrittenList& written = Written();
    into.clear();
    // Nothing listed: the transforms walked in this round have nothing followed below them, and one
    // followed there later is listed at once, so the round can go on.
    if (written.items.empty()) return;
    ++written.round;
    into.swap(written.items);
    for (Transform* t : into) t->_listed = false;
}

// Once walked in a round, a transform's descendants were walked too (objects that join it later
// change the hierarchy, which the followers check on their own).
void Transform::ListFollowed() {
    const std::uint64_t round = Written().round;
    if (_listedInRound == round) return;
    _listedInRound = round;
    NoteForFollowers();
    for (const auto& child : _owner->children()) child->transform().ListFollowed();
}

Transform* Transform::parent() const {
    SceneObject* p = _owner->parentPtr();
    return p ? &p->transform() : nullptr;
}

void Transform::Changed() {
    ++_changeCount;
    MarkWorldDirty();
    if (!_followerWriting) {
        ListFollowed();
        return;
    }
    // Left unwalked in this round: a later write by anyone else still lists it. A body writes its
    // transform at every step it moves, and its children were mostly walked in this round already.
    const std::uint64_t round = Written().round;
    for (const auto& child : _owner->children()) {
        Transform& t = child->transform();
        if (t._listedInRound != round) t.ListFollowed();
    }
}

// A dirty transform has dirty descendants, so the walk stops at the first one already marked.
void Transform::MarkWorldDirty() {
    if (_worldDirty && _hasChanged) return;
    _worldDirty = true;
    _matrixStale = true;
    _hasChanged = true;
    for (const auto& child : _owner->children()) {
        Transform& t = child->transform();
        if (!(t._worldDirty && t._hasChanged)) t.MarkWorldDirty();
    }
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

// The same values the whole matrix gives: a root's translation column is its local position, and a
// child's is summed as the matrix product sums it.
void Transform::UpdateWorldPose() const {
    if (Transform* p = parent()) {
        _worldPosition = Matrix4x4::TranslationOfProduct(p->localToWorldMatrix(), _localPosition);
        _worldRotation = p->rotation() * _localRotation;
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
    }
    _worldDirty = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_matrixStale) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        if (Transform* p = parent()) _world = p->localToWorldMatrix() * local;
        else _world = local;
        if (_worldDirty) UpdateWorldPose();
        _matrixStale = false;
        _inverseStale = true;
    }
    return _world;
}

const Matrix4x4& Transform::worldInverse() const {
    const Matrix4x4& world = localToWorldMatrix();
    if (_inverseStale) {
        _worldInverse = world.inverse();
        _inverseStale = false;
    }
    return _worldInverse;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return worldInverse(); }

Vector3 Transform::position() const {
    if (_worldDirty) UpdateWorldPose();
    return _worldPosition;
}

void Transform::SetPosition(Vector3 value) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    if (_worldDirty) UpdateWorldPose();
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
Vector3 Transform::InverseTransformPoint(Vector3 p) const { return worldInverse().MultiplyPoint3x4(p); }
Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(Vector3 v) const { return worldInverse().MultiplyVector(v); }

} // namespace Engine
