/*
 * Translates between a transform's rotation and the angle a 2D body shows when ancestors have
 * negative scale. Angle and SetAngle use the world rotation directly when no ancestor mirrors;
 * otherwise they work from the parent's shown angle and the local one, with the sign set by the
 * parity of mirrors.
 */
#include "engine/physics/BodyFrame2D.h"

#include "engine/core/math/Quaternion.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine::BodyFrame2D {

namespace {

bool Mirrors(const Transform& transform) {
    const Vector3 s = transform.localScale();
    // One negative axis mirrors, two amount to a half turn: (-1, 1) gives true, (-2, -3) gives
    // false.
    return (s.x < 0.0f) != (s.y < 0.0f);
}

const Transform* ParentOf(const Transform& transform) {
    const SceneObject* parent = transform.gameObject().parentPtr();
    return parent ? &parent->transform() : nullptr;
}

float LocalAngle(const Transform& transform) { return transform.localRotation().eulerAngles().z; }

} // namespace

Vector2 Scale(const Transform& transform) {
    Vector2 scale(1.0f, 1.0f);
    for (const Transform* t = &transform; t; t = ParentOf(*t)) {
        const Vector3 s = t->localScale();
        scale.x *= s.x;
        scale.y *= s.y;
    }
    return scale;
}

bool IsRotationMirrored(const Transform& transform) {
    bool mirrored = false;
    // Each mirror flips the result, so two cancel.
    for (const Transform* t = ParentOf(transform); t; t = ParentOf(*t)) mirrored = mirrored != Mirrors(*t);
    return mirrored;
}

bool IsUnderMirror(const Transform& transform) {
    for (const Transform* t = ParentOf(transform); t; t = ParentOf(*t))
        if (Mirrors(*t)) return true;
    return false;
}

// With the parent's frame at angle P, an object turned by its local angle L shows P + L, or P - L
// when its ancestors mirror it.
float Angle(const Transform& transform) {
    if (!IsUnderMirror(transform)) return transform.rotation().eulerAngles().z;
    // A mirroring ancestor implies a parent, and the recursion stops at the first object with no
    // mirror above it. A parent at 30 and a local angle of 10 show 20 under one mirror.
    const float parent = Angle(*ParentOf(transform));
    return IsRotationMirrored(transform) ? parent - LocalAngle(transform) : parent + LocalAngle(transform);
}

void SetAngle(Transform& transform, float angle) {
    if (!IsUnderMirror(transform)) {
        transform.SetRotation(Quaternion::Euler(0.0f, 0.0f, angle));
        return;
    }
    transform.SetLocalRotation(LocalRotationUnderMirror(transform, Angle(*ParentOf(transform)), angle));
}

Quaternion LocalRotationUnderMirror(const Transform& transform, float parentAngle, float angle) {
    // Solves Angle's formula for the local angle: parent 30 and wanted 20 give 10 when mirrored,
    // -10 when not.
    const float local = IsRotationMirrored(transform) ? parentAngle - angle : angle - parentAngle;
    return Quaternion::Euler(0.0f, 0.0f, local);
}

} // namespace Engine::BodyFrame2D
