/*
 * Implements the joint wrappers on top of the Box2D joints: fixed is a weld, hinge a revolute and
 * distance a distance joint. Angles are degrees outside and radians in Box2D, converted on each
 * crossing. The methods cast and use _joint without a check, so it must be set, and of the
 * matching type, before they are called.
 */
#include "engine/physics/joints/Joint2D.h"

#include "engine/core/math/Mathf.h"
#include "engine/physics/PhysicsWorld2DImpl.h"

namespace Engine {

Joint2D::Joint2D(PhysicsWorld2D* world, PhysicsId id, JointKind2D kind, const JointDef2D& def)
    : _world(world), _id(id), _kind(kind), _bodyA(def.bodyA), _bodyB(def.bodyB), _breakForce(def.breakForce),
      _breakTorque(def.breakTorque), _userObject(def.userObject), _userId(def.userId) {}

Joint2D::~Joint2D() = default;

Vector2 Joint2D::ReactionForce() const {
    // Box2D keeps impulses, and force is impulse over step time: 0.5 in a step of 1/60 s is 30. A
    // step time of zero gives a zero result instead of a division by zero.
    float dt = PhysicsWorldInternals::Of(*_world).lastDt;
    return dt > 0.0f ? FromB2(_joint->GetReactionForce(1.0f / dt)) : Vector2();
}

float Joint2D::ReactionTorque() const {
    float dt = PhysicsWorldInternals::Of(*_world).lastDt;
    return dt > 0.0f ? _joint->GetReactionTorque(1.0f / dt) : 0.0f;
}

namespace {

template <class J>
J* As(b2Joint* joint) { return static_cast<J*>(joint); }

// b2Joint has no local anchors of its own, so the concrete type is needed. The default case casts
// to a distance joint unchecked; another joint type needs its own case here and in LocalB().
b2Vec2 LocalA(b2Joint* j) {
    switch (j->GetType()) {
        case e_weldJoint: return As<b2WeldJoint>(j)->GetLocalAnchorA();
        case e_revoluteJoint: return As<b2RevoluteJoint>(j)->GetLocalAnchorA();
        default: return As<b2DistanceJoint>(j)->GetLocalAnchorA();
    }
}

b2Vec2 LocalB(b2Joint* j) {
    switch (j->GetType()) {
        case e_weldJoint: return As<b2WeldJoint>(j)->GetLocalAnchorB();
        case e_revoluteJoint: return As<b2RevoluteJoint>(j)->GetLocalAnchorB();
        default: return As<b2DistanceJoint>(j)->GetLocalAnchorB();
    }
}

} // namespace

Vector2 Joint2D::LocalAnchorA() const { return FromB2(LocalA(_joint)); }
Vector2 Joint2D::LocalAnchorB() const { return FromB2(LocalB(_joint)); }
Vector2 Joint2D::WorldAnchorA() const { return FromB2(_joint->GetAnchorA()); }
Vector2 Joint2D::WorldAnchorB() const { return FromB2(_joint->GetAnchorB()); }

void FixedJoint2D::SetSpring(float frequency, float dampingRatio) {
    _frequency = frequency;
    _dampingRatio = dampingRatio;
    auto* weld = As<b2WeldJoint>(_joint);
    float stiffness = 0.0f, damping = 0.0f;
    // The stiffness is worked out from the two bodies' inertia at this moment, so a later change
    // of inertia does not update it. At frequency 0 both values stay 0, which makes the weld
    // rigid.
    if (frequency > 0.0f) b2AngularStiffness(stiffness, damping, frequency, dampingRatio, weld->GetBodyA(), weld->GetBodyB());
    weld->SetStiffness(stiffness);
    weld->SetDamping(damping);
}

float HingeJoint2D::JointAngle() const { return As<b2RevoluteJoint>(_joint)->GetJointAngle() * Mathf::Rad2Deg; }
float HingeJoint2D::JointSpeed() const { return As<b2RevoluteJoint>(_joint)->GetJointSpeed() * Mathf::Rad2Deg; }
bool HingeJoint2D::UseLimits() const { return As<b2RevoluteJoint>(_joint)->IsLimitEnabled(); }
float HingeJoint2D::LowerAngle() const { return As<b2RevoluteJoint>(_joint)->GetLowerLimit() * Mathf::Rad2Deg; }
float HingeJoint2D::UpperAngle() const { return As<b2RevoluteJoint>(_joint)->GetUpperLimit() * Mathf::Rad2Deg; }

void HingeJoint2D::SetLimits(bool useLimits, float lowerAngle, float upperAngle) {
    auto* j = As<b2RevoluteJoint>(_joint);
    // Box2D expects lower <= upper; a call with 30 and -10 becomes -10 to 30.
    if (lowerAngle > upperAngle) std::swap(lowerAngle, upperAngle);
    j->SetLimits(lowerAngle * Mathf::Deg2Rad, upperAngle * Mathf::Deg2Rad);
    // The range is stored even with limits off, so LowerAngle() and UpperAngle() still report it.
    j->EnableLimit(useLimits);
}

bool HingeJoint2D::UseMotor() const { return As<b2RevoluteJoint>(_joint)->IsMotorEnabled(); }
float HingeJoint2D::MotorSpeed() const { return As<b2RevoluteJoint>(_joint)->GetMotorSpeed() * Mathf::Rad2Deg; }
float HingeJoint2D::MaxMotorTorque() const { return As<b2RevoluteJoint>(_joint)->GetMaxMotorTorque(); }

void HingeJoint2D::SetMotor(bool useMotor, float motorSpeed, float maxMotorTorque) {
    auto* j = As<b2RevoluteJoint>(_joint);
    j->SetMotorSpeed(motorSpeed * Mathf::Deg2Rad);
    // Torque has no angle unit to convert, unlike the speed above.
    j->SetMaxMotorTorque(maxMotorTorque);
    j->EnableMotor(useMotor);
}

float DistanceJoint2D::Distance() const { return As<b2DistanceJoint>(_joint)->GetLength(); }

void DistanceJoint2D::SetDistance(float distance) {
    auto* j = As<b2DistanceJoint>(_joint);
    // Must come before ApplySpring(), which reads the length back from the joint.
    j->SetLength(distance);
    ApplySpring();
}

void DistanceJoint2D::SetSpring(float frequency, float dampingRatio) {
    _frequency = frequency;
    _dampingRatio = dampingRatio;
    ApplySpring();
}

void DistanceJoint2D::ApplySpring() {
    auto* j = As<b2DistanceJoint>(_joint);
    float length = j->GetLength();
    if (_frequency > 0.0f) {
        // Box2D only springs between distinct limits; a spring has none.
        float stiffness = 0.0f, damping = 0.0f;
        // Turns frequency into stiffness using the bodies' masses: two bodies of mass 2 count as 1
        // together, so 1 Hz gives (2 * pi)^2, about 39.5.
        b2LinearStiffness(stiffness, damping, _frequency, _dampingRatio, j->GetBodyA(), j->GetBodyB());
        j->SetMinLength(0.0f);
        j->SetMaxLength(b2_maxFloat);
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
    } else {
        j->SetMinLength(length);
        j->SetMaxLength(length);
        // Clears what an earlier spring setting left in the joint.
        j->SetStiffness(0.0f);
        j->SetDamping(0.0f);
    }
    // Sleeping bodies are not simulated, so a resting pair would not react to the new settings
    // until something else woke it.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

} // namespace Engine
