/*
 * Builds the hinge and keeps its limits and motor in step with the component's fields. The setters
 * store the value as given and go through ApplyLimitsAndMotor(), which does nothing until a joint
 * exists; CreateHandle() applies the same mirroring when it builds one.
 */
#include "engine/physics/joints/HingeJoint2DComponent.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/BodyFrame2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

bool HingeJoint2DComponent::Mirrored() const {
    if (!_limitsFollowMirror) return false;
    const Rigidbody2D* own = attachedRigidbody();
    if (!own) return false;
    const Vector2 scale = BodyFrame2D::Scale(own->transform());
    // Two negative scales amount to a half turn, which keeps the turning direction, so exactly one
    // axis must be negative.
    return (scale.x < 0.0f) != (scale.y < 0.0f);
}

void HingeJoint2DComponent::ApplyLimitsAndMotor() {
    auto* hinge = static_cast<HingeJoint2D*>(handle());
    if (!hinge) return;
    const bool mirrored = Mirrored();
    // Negating a range also swaps its ends: limits of -10 to 45 become -45 to 10. _limits itself
    // stays as set.
    hinge->SetLimits(_useLimits, mirrored ? -_limits.max : _limits.min, mirrored ? -_limits.min : _limits.max);
    // The torque is a strength without direction, so it is not negated.
    hinge->SetMotor(_useMotor, mirrored ? -_motor.motorSpeed : _motor.motorSpeed, _motor.maxMotorTorque);
}

void HingeJoint2DComponent::SetLimitsFollowMirror(bool value) {
    _limitsFollowMirror = value;
    ApplyLimitsAndMotor();
}

void HingeJoint2DComponent::SetUseLimits(bool value) {
    _useLimits = value;
    ApplyLimitsAndMotor();
}

void HingeJoint2DComponent::SetLimits(JointAngleLimits2D limits) {
    _limits = limits;
    ApplyLimitsAndMotor();
}

void HingeJoint2DComponent::SetUseMotor(bool value) {
    _useMotor = value;
    ApplyLimitsAndMotor();
}

void HingeJoint2DComponent::SetMotor(JointMotor2D motor) {
    _motor = motor;
    ApplyLimitsAndMotor();
}

float HingeJoint2DComponent::jointAngle() const {
    auto* hinge = static_cast<HingeJoint2D*>(handle());
    return hinge ? hinge->JointAngle() : 0.0f;
}

float HingeJoint2DComponent::jointSpeed() const {
    auto* hinge = static_cast<HingeJoint2D*>(handle());
    return hinge ? hinge->JointSpeed() : 0.0f;
}

Joint2D* HingeJoint2DComponent::CreateHandle(PhysicsWorld2D& world, const JointDef2D& base) {
    HingeJointDef2D def;
    static_cast<JointDef2D&>(def) = base;
    def.useLimits = _useLimits;
    // Keep this mapping the same as in ApplyLimitsAndMotor(), or a rebuilt joint would differ from
    // one that was updated.
    const bool mirrored = Mirrored();
    def.lowerAngle = mirrored ? -_limits.max : _limits.min;
    def.upperAngle = mirrored ? -_limits.min : _limits.max;
    def.useMotor = _useMotor;
    def.motorSpeed = mirrored ? -_motor.motorSpeed : _motor.motorSpeed;
    def.maxMotorTorque = _motor.maxMotorTorque;
    return world.CreateJoint(def);
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::HingeJoint2DComponent);
