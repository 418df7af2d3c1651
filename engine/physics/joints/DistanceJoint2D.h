#pragma once
// Keeps two anchor points at a distance: rigid, or a spring when given a frequency.

#include "engine/physics/joints/Joint2D.h"

namespace Engine {

struct DistanceJointDef2D : JointDef2D {
    // Negative: the anchors' distance at creation.
    float distance = -1.0f;
    float frequency = 0.0f; // Hz; 0 is rigid
    float dampingRatio = 0.0f;
};

class DistanceJoint2D final : public Joint2D {
public:
    float Distance() const;
    void SetDistance(float distance);
    float Frequency() const { return _frequency; }
    float DampingRatio() const { return _dampingRatio; }
    void SetSpring(float frequency, float dampingRatio);

private:
    friend class PhysicsWorld2D;
    DistanceJoint2D(PhysicsWorld2D* world, PhysicsId id, const DistanceJointDef2D& def)
        : Joint2D(world, id, JointKind2D::Distance, def), _frequency(def.frequency), _dampingRatio(def.dampingRatio) {}
    void ApplySpring();

    float _frequency;
    float _dampingRatio;
};

} // namespace Engine
