#pragma once
// Holds the two bodies at their relative pose at the time the joint is built (a weld).

#include "engine/physics/joints/Joint2DComponent.h"

namespace Engine {

class FixedJoint2DComponent final : public ComponentBase<FixedJoint2DComponent, Joint2DComponent> {
public:
    template <class V>
    static void Fields(V& v) {
        Joint2DComponent::Fields(v);
        v.Value("frequency", &FixedJoint2DComponent::_frequency);
        v.Value("dampingRatio", &FixedJoint2DComponent::_dampingRatio);
    }

    // Soft when the frequency (Hz) is above 0.
    float frequency() const { return _frequency; }
    float dampingRatio() const { return _dampingRatio; }
    void SetSpring(float frequency, float dampingRatio);

protected:
    Joint2D* CreateHandle(PhysicsWorld2D& world, const JointDef2D& base) override;

private:
    float _frequency = 0.0f;
    float _dampingRatio = 0.0f;
};

} // namespace Engine
