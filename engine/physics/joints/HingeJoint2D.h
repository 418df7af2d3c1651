#pragma once
// Lets two bodies turn around a shared point, with optional angle limits and a motor. Angles are
// degrees relative to the bodies' relative rotation at creation.

#include "engine/physics/joints/Joint2D.h"

namespace Engine {

struct HingeJointDef2D : JointDef2D {
    bool useLimits = false;
    float lowerAngle = 0.0f;
    float upperAngle = 0.0f;
    bool useMotor = false;
    float motorSpeed = 0.0f; // degrees per second
    float maxMotorTorque = 0.0f;
};

class HingeJoint2D final : public Joint2D {
public:
    float JointAngle() const;
    float JointSpeed() const; // degrees per second
    bool UseLimits() const;
    float LowerAngle() const;
    float UpperAngle() const;
    void SetLimits(bool useLimits, float lowerAngle, float upperAngle);
    bool UseMotor() const;
    float MotorSpeed() const;
    float MaxMotorTorque() const;
    void SetMotor(bool useMotor, float motorSpeed, float maxMotorTorque);

private:
    friend class PhysicsWorld2D;
    HingeJoint2D(PhysicsWorld2D* world, PhysicsId id, const HingeJointDef2D& def)
        : Joint2D(world, id, JointKind2D::Hinge, def) {}
};

} // namespace Engine
