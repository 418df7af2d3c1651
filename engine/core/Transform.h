#pragma once
// Position, rotation and scale of a SceneObject relative to its parent, with the world values derived
// through the parent chain. z of the position orders depth; a negative scale flips.

#include "engine/core/math/Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace Engine {

class SceneObject;

enum class Space : std::uint8_t { World, Self };

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *_owner; }
    // The parent's transform, or null at a root.
    Transform* parent() const;

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);
    // Approximate world scale (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);

    // Local point -> world point (with scale) and back.
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    // Directions: rotation only.
    Vector3 TransformDirection(Vector3 localDirection) const;
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    // Vectors: rotation and scale, no translation.
    Vector3 TransformVector(Vector3 localVector) const;
    Vector3 InverseTransformVector(Vector3 worldVector) const;

    // Kept until the world values change. The world position and rotation are kept on their own
    // and read without it: a body's write-back reads them after every move, and the whole matrix
    // is only needed for points, vectors and the children.
    const Matrix4x4& localToWorldMatrix() const;
    // Kept until the world values change: moving many children of one parent inverts it once.
    Matrix4x4 worldToLocalMatrix() const;

    // Set whenever this transform or an ancestor changes; whoever watches it clears it.
    bool hasChanged() const { return _hasChanged; }
    void SetHasChanged(bool value) { _hasChanged = value; }
    // Counts the changes of this transform's own local values.
    std::uint64_t changeCount() const { return _changeCount; }

    // Followers keep a copy of a transform's world values (the physics bodies and colliders of its
    // object). A write to a followed transform or to any ancestor of one lists the followed transform
    // once, until TakeWritten hands the list over; the followers then look only at those. A transform
    // stays followed: listing it for nobody costs little.
    void AddFollower();
    // Lists this transform (not its descendants) for its followers: its object changed in a way they
    // read, such as its layer.
    void NoteForFollowers();
    // Moves the followed transforms listed since the last call into `into` (in the order they were
    // first listed; a transform destroyed meanwhile has left) and starts the list anew, reusing the
    // buffer `into` had.
    static void TakeWritten(std::vector<Transform*>& into);

    // While one lives, writes to the transform do not list it for its own followers (its descendants
    // are listed as for any write): a follower carrying its copy back has nothing to learn from it.
    class FollowerWrite {
    public:
        explicit FollowerWrite(Transform& transform) : _transform(transform) { _transform._followerWriting = true; }
        ~FollowerWrite() { _transform._followerWriting = false; }
        FollowerWrite(const FollowerWrite&) = delete;
        FollowerWrite& operator=(const FollowerWrite&) = delete;

    private:
        Transform& _transform;
    };

private:
    friend class SceneObject;
    friend struct SceneObjectRuntime;
    void CopyLocalFrom(const Transform& other);
    void Changed();
    void MarkWorldDirty();
    void ListFollowed();
    void UpdateWorldPose() const;
    const Matrix4x4& worldInverse() const;

    SceneObject* _owner;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    // The world pose (_worldPosition, _worldRotation) is stale while _worldDirty, the matrix while
    // _matrixStale. A stale pose means a stale matrix, and a transform whose pose is stale has
    // stale descendants: whatever brings a child up to date brings its ancestors up first.
    mutable Matrix4x4 _world;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable bool _worldDirty = true;
    mutable bool _matrixStale = true;
    mutable Matrix4x4 _worldInverse;
    mutable bool _inverseStale = true;
    bool _hasChanged = true;
    std::uint64_t _changeCount = 0;
    bool _followed = false;
    bool _listed = false;
    bool _followerWriting = false;
    // The round of TakeWritten in which this transform and its descendants were last listed: a later
    // write to them or an ancestor in the same round has nothing to add.
    std::uint64_t _listedInRound = 0;
};

} // namespace Engine
