#pragma once
// Position, rotation and scale of a SceneObject relative to its parent, with the world values derived
// through the parent chain. z of the position orders depth; a negative scale flips.

#include "engine/core/math/Matrix4x4.h"

#include <cstdint>

namespace Engine {

class SceneObject;

enum class Space : std::uint8_t { World, Self };

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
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

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Set whenever this transform or an ancestor changes; whoever watches it clears it.
    bool hasChanged() const { return _hasChanged; }
    void SetHasChanged(bool value) { _hasChanged = value; }
    // Counts the changes of this transform's own local values.
    std::uint64_t changeCount() const { return _changeCount; }

private:
    friend class SceneObject;
    friend struct SceneObjectRuntime;
    void CopyLocalFrom(const Transform& other);
    void Changed();
    void MarkWorldDirty();

    SceneObject* _owner;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    mutable Matrix4x4 _world;
    mutable Quaternion _worldRotation;
    mutable bool _worldDirty = true;
    bool _hasChanged = true;
    std::uint64_t _changeCount = 0;
};

} // namespace Engine
