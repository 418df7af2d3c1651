/*
 * Steers a hinge motor by the joint's angle error, in a cycle tied to enabling. Enabling registers
 * the component with the physics world, InitializeInFixedUpdate looks up the hinge and its torque
 * limit, and the updates then adjust the motor speed. Disabling stops the motor and leaves the
 * world. While no living hinge is held, the motor work is skipped.
 */
#include "battle/entities/blocks/AngleConstraint2D.h"

#include "battle/core/PhysicWorld.h"
#include "runtime/ValueHelpers.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

void AngleConstraint2D::OnEnable() {
    if (_joint.alive()) _joint->SetUseMotor(true);
    // Every enabling gives a new processing id: the constraint joins the updates anew. Outside a
    // battle (a template shown in the designer) there is no world to join.
    if (PhysicWorld::IsCurrentlyInstanced()) PhysicWorld::Singleton()->RegisterNewEntity(this);
}

void AngleConstraint2D::OnDisable() {
    if (_joint.alive()) _joint->SetUseMotor(false);
    PhysicWorld::DeregisterEntity(this);
    // Its next enabling joins the world anew, even within this step.
    _entityProcessingId = 0;
}

void AngleConstraint2D::InitializeInFixedUpdate(int entityProcessingId) {
    _entityProcessingId = entityProcessingId;
    const auto hinges = GetComponents<Engine::HingeJoint2DComponent>();
    // An index outside the object's hinges yields an empty reference, which makes the updates
    // return at once.
    _joint = JointIndex >= 0 && JointIndex < static_cast<int>(hinges.size()) ? hinges[JointIndex]
                                                                              : vx::ObjectRef<Engine::HingeJoint2DComponent>();
    if (!_joint.alive()) return;
    _joint->SetUseMotor(true);
    _maxMotorForce = _joint->motor().maxMotorTorque;
}

bool AngleConstraint2D::UpdateEntity() {
    if (IsDestroyed() || !isActiveAndEnabled() || !_joint.alive()) return false;
    const float angle = _joint->jointAngle();
    // The comparison is with the angle last handled, so slow drift adds up: 0.3 degrees a step
    // gets through at the fourth step, with 1.2.
    if (std::fabs(angle - _previousAngle) < ANGLE_CHANGE_TOLERANCE_EPSILON) return false;
    float speed = -((angle - DesiredAngle) * MotorGain);
    if (std::fabs(speed) < MOTOR_SPEED_TOLERANCE_EPSILON) speed = 0.0f;
    // With gain 1 and a target of 0, angle 20 sets speed -20; at 17 the new -17 differs by only 3
    // and the motor is left alone; at 4 the speed counts as 0 and the motor is set to 0.
    if (std::fabs(speed - _previousMotorSpeed) > MOTOR_SPEED_CHANGE_EPSILON) {
        _joint->SetMotor(Engine::JointMotor2D{Models::Extensions::ExtensionMethods::KeepSomeDecimalPlacesOnly(speed, 4), _maxMotorForce});
        _previousMotorSpeed = speed;
    }
    _previousAngle = _joint->jointAngle();
    return false;
}

void AngleConstraint2D::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    if (!_joint.alive()) _joint = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::AngleConstraint2D);
