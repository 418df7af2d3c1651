/*
 * Holds the limits and motor of a hinge joint on the component, so they can be set before the
 * joint exists. Setters store the value and pass the whole set to a live joint; CreateHandle puts
 * the same values into the definition of a new one.
 */
#include "engine/physics/HingeJoint2DComponent.h"

#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

void HingeJoint2DComponent::ApplyLimitsAndMotor() {
    // The cast relies on the handle being the hinge that CreateHandle made.
    auto* hinge = static_cast<HingeJoint2D*>(handle());
    if (!hinge) return;
    hinge->SetLimits(_useLimits, _limits.min, _limits.max);
    hinge->SetMotor(_useMotor, _motor.motorSpeed, _motor.maxMotorTorque);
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

// Without a joint the angle reads 0, the same as a hinge at rest there.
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
    // Copies just the shared base part, leaving the hinge's own fields to be filled below.
    static_cast<JointDef2D&>(def) = base;
    def.useLimits = _useLimits;
    def.lowerAngle = _limits.min;
    def.upperAngle = _limits.max;
    def.useMotor = _useMotor;
    def.motorSpeed = _motor.motorSpeed;
    def.maxMotorTorque = _motor.maxMotorTorque;
    return world.CreateJoint(def);
}

} // namespace Engine
