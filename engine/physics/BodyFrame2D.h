#pragma once
// The frame a 2D body takes from its object. The physics layer has no negative scale: a body under
// a mirrored object (a negative scale product on one axis) turns the other way from the rotation its
// transform reports, so the body's angle is the object's angle as seen in the mirror, and the shapes
// and joint anchors carry the mirror in the body's frame. Objects outside any mirror keep the
// transform's own angle, bit for bit.

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"

namespace Engine {

class Transform;

namespace BodyFrame2D {

// The scale product of the object and its ancestors in the plane (a negative axis is mirrored).
Vector2 Scale(const Transform& transform);
// The angle in degrees of the object's frame as it shows: the transform's world z rotation when no
// ancestor mirrors it.
float Angle(const Transform& transform);
// Turns the object so that its frame shows `angle` degrees (the inverse of Angle).
void SetAngle(Transform& transform, float angle);
// The local rotation SetAngle gives an object under a mirror, its parent's frame showing
// `parentAngle` (Angle of the parent): for whoever keeps the parent's angle between writes.
Quaternion LocalRotationUnderMirror(const Transform& transform, float parentAngle, float angle);
// An odd number of ancestors (the object itself not counted) mirror the object's rotation.
bool IsRotationMirrored(const Transform& transform);
// Some ancestor mirrors (an even number of mirrors cancel in the angle, not in the bookkeeping).
bool IsUnderMirror(const Transform& transform);

} // namespace BodyFrame2D

} // namespace Engine
