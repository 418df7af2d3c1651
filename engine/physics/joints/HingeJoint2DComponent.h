#pragma once
// Lets the two bodies turn around the anchor, within angle limits (degrees, relative to their
// rotation when the joint is built) when useLimits is set, driven by a motor when useMotor is set.
// With limitsFollowMirror set, the limits are the object's as it shows: on a mirrored body, where
// turning runs the other way, the built joint takes them mirrored (min -max, max -min) and the motor
// turns the other way. Without it (the default) the built joint takes them as set, for callers that
// mirror the ranges themselves.

#include "engine/physics/joints/Joint2DComponent.h"

namespace Engine {

struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 0.0f;
    friend bool operator==(const JointAngleLimits2D&, const JointAngleLimits2D&) = default;
};

struct JointMotor2D {
    float motorSpeed = 0.0f; // degrees per second
    float maxMotorTorque = 10000.0f;
    friend bool operator==(const JointMotor2D&, const JointMotor2D&) = default;
};

class HingeJoint2DComponent final : public ComponentBase<HingeJoint2DComponent, Joint2DComponent> {
public:
    template <class V>
    static void Fields(V& v) {
        Joint2DComponent::Fields(v);
        v.Value("useLimits", &HingeJoint2DComponent::_useLimits);
        v.Value("limits", &HingeJoint2DComponent::_limits);
        v.Value("useMotor", &HingeJoint2DComponent::_useMotor);
        v.Value("motor", &HingeJoint2DComponent::_motor);
        v.Value("limitsFollowMirror", &HingeJoint2DComponent::_limitsFollowMirror);
    }

    bool useLimits() const { return _useLimits; }
    void SetUseLimits(bool value);
    JointAngleLimits2D limits() const { return _limits; }
    void SetLimits(JointAngleLimits2D limits);
    bool useMotor() const { return _useMotor; }
    void SetUseMotor(bool value);
    JointMotor2D motor() const { return _motor; }
    void SetMotor(JointMotor2D motor);
    bool limitsFollowMirror() const { return _limitsFollowMirror; }
    void SetLimitsFollowMirror(bool value);

    // 0 while the joint is not built.
    float jointAngle() const;
    float jointSpeed() const;

protected:
    Joint2D* CreateHandle(PhysicsWorld2D& world, const JointDef2D& base) override;

private:
    void ApplyLimitsAndMotor();
    // The body is mirrored and the limits follow it.
    bool Mirrored() const;

    bool _useLimits = false;
    JointAngleLimits2D _limits;
    bool _useMotor = false;
    JointMotor2D _motor;
    bool _limitsFollowMirror = false;
};

} // namespace Engine
