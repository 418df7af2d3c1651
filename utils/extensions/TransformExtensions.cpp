/*
 * Changes single components of transforms, bodies and interface rectangles by reading the whole
 * vector, replacing one number and writing the vector back. Flip and SetValue each hand a small
 * function to Change, which picks the vector by aspect through Read and Write and the component by
 * axis. FlipHorizontally mirrors the scale first and then passes each live joint to
 * FlipJointLimits, so the hinges follow the mirrored object. Where an axis or object is not
 * supported, nothing is written: the interface setters log the misuse, while the body setter
 * throws.
 */
#include "utils/extensions/TransformExtensions.h"

#include "utils/geometry/ColliderOutlineExtensions.h"
#include "runtime/exceptions/UnallowedOperationException.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "runtime/ValueHelpers.h"

namespace Vexlings::Game::Utils::ExtensionMethods {

using Engine::Vector3;

namespace {

float TruncatedAngle(float degrees) { return Models::Extensions::ExtensionMethods::KeepSomeDecimalPlacesOnly(degrees, 2); }

Vector3 Read(const Engine::Transform& t, TransformAspect aspect) {
    switch (aspect) {
    case TransformAspect::LocalPosition: return t.localPosition();
    case TransformAspect::AbsolutePosition: return t.position();
    case TransformAspect::Scale: return t.localScale();
    }
    // Reached only for an aspect without a case above. Write ignores such a value too, so this
    // zero never ends up in the transform.
    return Vector3::zero();
}

void Write(Engine::Transform& t, TransformAspect aspect, Vector3 value) {
    switch (aspect) {
    case TransformAspect::LocalPosition: t.SetLocalPosition(value); break;
    case TransformAspect::AbsolutePosition: t.SetPosition(value); break;
    case TransformAspect::Scale: t.SetLocalScale(value); break;
    }
}

// `change` receives the current component and returns the new one; the other two are written back
// as they were read. Flipping X of (2, 3, 1) writes (-2, 3, 1).
template <class F>
void Change(Engine::Transform& transform, TransformAspect aspect, Axis axis, F&& change) {
    Vector3 v = Read(transform, aspect);
    switch (axis) {
    case Axis::X: v.x = change(v.x); break;
    case Axis::Y: v.y = change(v.y); break;
    case Axis::Z: v.z = change(v.z); break;
    }
    Write(transform, aspect, v);
}

} // namespace

void SetRotationSAFE(Engine::Rigidbody2D* rigidbody, float rotation) {
    if (vx::IsNullOrFakeNull(rigidbody)) return;
    rigidbody->SetRotation(TruncatedAngle(rotation));
}

Engine::Quaternion GetQuaternionSAFE(float zRotation) {
    Engine::Quaternion q = Engine::Quaternion::Euler(0.0f, 0.0f, TruncatedAngle(zRotation));
    // q and -q describe the same rotation, so the sign is chosen to leave one form per angle. For
    // 270 degrees the half angle is 135, which gives w near -0.707 and z near 0.707; negated, w is
    // 0.707 and z is -0.707.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    return q;
}

void Flip(Engine::Transform& transform, TransformAspect aspect, Axis axis) {
    Change(transform, aspect, axis, [](float v) { return -v; });
}

void SetValue(Engine::Transform& transform, float value, TransformAspect aspect, Axis axis) {
    Change(transform, aspect, axis, [value](float) { return value; });
}

void FlipHorizontally(Engine::Transform& transform, bool flipEveryHingeJoint) {
    std::vector<vx::ObjectRef<Engine::HingeJoint2DComponent>> joints;
    // Without the flag the list stays empty, and the overload below changes the scale alone.
    if (flipEveryHingeJoint) joints = transform.gameObject().GetComponentsInChildren<Engine::HingeJoint2DComponent>(true);
    FlipHorizontally(transform, joints);
}

void FlipHorizontally(Engine::Transform& transform,
                      const std::vector<vx::ObjectRef<Engine::HingeJoint2DComponent>>& jointsToFlip) {
    Flip(transform, TransformAspect::Scale, Axis::X);
    // References whose joint no longer exists are skipped, so a list gathered earlier can still be
    // passed.
    for (const auto& joint : jointsToFlip)
        if (joint.alive()) Geometry2dExtensions::FlipJointLimits(*joint, Axis::X);
}

void SetAnchoredPositionValue(Engine::Transform* transform, float value, Axis axis) {
    if (!transform) throw vx::ArgumentNullException("transform");
    if (auto rect = transform->gameObject().GetComponent<Engine::RectTransform>()) {
        SetAnchoredPositionValue(*rect, value, axis);
        return;
    }
    Engine::Debug::LogException(Exceptions::UnallowedOperationException(
        vx::Format("Cannot set the anchored position of {0}: its placement is not an interface rectangle",
                   transform->gameObject().name())));
}

void SetAnchoredPositionValue(Engine::RectTransform& transform, float value, Axis axis) {
    Engine::Vector2 position = transform.anchoredPosition();
    switch (axis) {
    case Axis::X: position.x = value; break;
    case Axis::Y: position.y = value; break;
    case Axis::Z:
        Engine::Debug::LogException(
            Exceptions::UnallowedOperationException("The Z component of the anchored position cannot be set"));
        return;
    }
    transform.SetAnchoredPosition(position);
}

void SetPositionOnAxis(Engine::Rigidbody2D& rigidbody, float value, Axis axis) {
    Engine::Vector2 position = rigidbody.position();
    switch (axis) {
    case Axis::X: position.x = value; break;
    case Axis::Y: position.y = value; break;
    case Axis::Z: throw vx::NotSupportedException("The Z axis is not supported for 2D bodies");
    }
    // The Z case has already thrown by this point, so a rejected call leaves the body where it
    // was.
    rigidbody.SetPosition(position);
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
