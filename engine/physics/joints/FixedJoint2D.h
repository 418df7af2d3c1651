#pragma once
// Holds two bodies at their relative pose at creation (a weld); soft when given a frequency.

#include "engine/physics/joints/Joint2D.h"

namespace Engine {

struct FixedJointDef2D : JointDef2D {
    float frequency = 0.0f; // Hz; 0 is rigid
    float dampingRatio = 0.0f;
};

class FixedJoint2D final : public Joint2D {
public:
    float Frequency() const { return _frequency; }
    float DampingRatio() const { return _dampingRatio; }
    void SetSpring(float frequency, float dampingRatio);

private:
    friend class PhysicsWorld2D;
    FixedJoint2D(PhysicsWorld2D* world, PhysicsId id, const FixedJointDef2D& def)
        : Joint2D(world, id, JointKind2D::Fixed, def), _frequency(def.frequency), _dampingRatio(def.dampingRatio) {}

    float _frequency;
    float _dampingRatio;
};

} // namespace Engine
