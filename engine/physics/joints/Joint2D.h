#pragma once
// Base of the joints between two bodies (or a body and the world). The world owns every joint; the
// pointer stays valid until PhysicsWorld2D::DestroyJoint, the destruction of either body, the joint
// breaking (it is destroyed inside the step that broke it and reported afterwards), or the world's
// destruction.

#include "engine/core/math/Vector2.h"
#include "engine/physics/ContactReport.h"

#include <cstdint>
#include <limits>
#include <memory>

class b2Joint;

namespace vx { class Object; }

namespace Engine {

class Body2D;
class PhysicsWorld2D;

enum class JointKind2D : std::uint8_t { Fixed, Hinge, Distance };

struct JointDef2D {
    Body2D* bodyA = nullptr;
    // Null holds body A to the world; local anchor B is then a world point.
    Body2D* bodyB = nullptr;
    bool collideConnected = false;
    // The joint breaks after a step whose reaction force (or torque) exceeds these.
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    Vector2 localAnchorA;
    Vector2 localAnchorB;
    vx::Object* userObject = nullptr;
    std::uint64_t userId = 0;
};

class Joint2D {
public:
    Joint2D(const Joint2D&) = delete;
    Joint2D& operator=(const Joint2D&) = delete;

    PhysicsId Id() const { return _id; }
    JointKind2D Kind() const { return _kind; }
    Body2D* BodyA() const { return _bodyA; }
    Body2D* BodyB() const { return _bodyB; } // null when held to the world
    vx::Object* UserObject() const { return _userObject; }
    std::uint64_t UserId() const { return _userId; }

    float BreakForce() const { return _breakForce; }
    void SetBreakForce(float force) { _breakForce = force; }
    float BreakTorque() const { return _breakTorque; }
    void SetBreakTorque(float torque) { _breakTorque = torque; }

    // What the joint applied to body B in the last step.
    Vector2 ReactionForce() const;
    float ReactionTorque() const;

    Vector2 LocalAnchorA() const;
    Vector2 LocalAnchorB() const;
    Vector2 WorldAnchorA() const;
    Vector2 WorldAnchorB() const;

protected:
    Joint2D(PhysicsWorld2D* world, PhysicsId id, JointKind2D kind, const JointDef2D& def);
    virtual ~Joint2D();

    PhysicsWorld2D* _world;
    b2Joint* _joint = nullptr;

private:
    friend class PhysicsWorld2D;
    friend struct PhysicsWorldInternals;
    friend struct std::default_delete<Joint2D>;

    PhysicsId _id;
    JointKind2D _kind;
    Body2D* _bodyA;
    Body2D* _bodyB;
    float _breakForce;
    float _breakTorque;
    vx::Object* _userObject;
    std::uint64_t _userId;
};

} // namespace Engine
