#pragma once
// The transform family of the program-wide helpers: rotations of simulated bodies kept identical on
// both devices (angles truncated to two decimals, quaternions with w >= 0), mirroring of objects and
// their hinge joints, and single-component setters of positions, scales, bodies and interface
// elements. Main thread only.

#include "utils/geometry/Axis.h"
#include "utils/geometry/TransformAspect.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <vector>

namespace Engine {
class HingeJoint2DComponent;
class RectTransform;
class Rigidbody2D;
} // namespace Engine

namespace Vexlings::Game::Utils::ExtensionMethods {

// The body's rotation becomes `rotation` truncated toward zero to two decimals; nothing for none.
void SetRotationSAFE(Engine::Rigidbody2D* rigidbody, float rotation);
// The rotation about z by `zRotation` truncated to two decimals, with w >= 0.
Engine::Quaternion GetQuaternionSAFE(float zRotation);

// Negates one component of the chosen vector.
void Flip(Engine::Transform& transform, TransformAspect aspect = TransformAspect::LocalPosition, Axis axis = Axis::X);
// Negates the local scale's x, then mirrors every hinge joint on the object and its descendants
// (inactive ones included), or none.
void FlipHorizontally(Engine::Transform& transform, bool flipEveryHingeJoint);
// Negates the local scale's x, then mirrors the given joints in order: their angle ranges through
// AngleRange::Flip and the direction of their motors.
void FlipHorizontally(Engine::Transform& transform,
                      const std::vector<vx::ObjectRef<Engine::HingeJoint2DComponent>>& jointsToFlip);

// Replaces one component of the chosen vector.
void SetValue(Engine::Transform& transform, float value, TransformAspect aspect = TransformAspect::LocalPosition,
              Axis axis = Axis::X);

// Only interface elements have an anchored position: for anything else the misuse is logged (not
// thrown) and nothing changes. An absent transform is an argument-null error.
void SetAnchoredPositionValue(Engine::Transform* transform, float value, Axis axis = Axis::X);
// X or Y; Z is logged as misuse (not thrown) and changes nothing.
void SetAnchoredPositionValue(Engine::RectTransform& transform, float value, Axis axis = Axis::X);

// X or Y of the body's position; Z throws NotSupportedException.
void SetPositionOnAxis(Engine::Rigidbody2D& rigidbody, float value, Axis axis = Axis::X);

inline Engine::Vector2 ToVector2(Engine::Vector3 source) { return {source.x, source.y}; }

} // namespace Vexlings::Game::Utils::ExtensionMethods
