#pragma once
// Keeps the two anchors at `distance`; with autoConfigureDistance the distance is the anchors'
// distance when the joint is built.

#include "engine/physics/joints/Joint2DComponent.h"

namespace Engine {

class DistanceJoint2DComponent final : public ComponentBase<DistanceJoint2DComponent, Joint2DComponent> {
public:
    template <class V>
    static void Fields(V& v) {
        Joint2DComponent::Fields(v);
        v.Value("distance", &DistanceJoint2DComponent::_distance);
        v.Value("autoConfigureDistance", &DistanceJoint2DComponent::_autoConfigureDistance);
    }

    // Both anchors at one point would make a zero distance: the connected anchor is set by hand.
    DistanceJoint2DComponent() { SetAutoConfigureConnectedAnchor(false); }

    float distance() const { return _distance; }
    void SetDistance(float distance);
    bool autoConfigureDistance() const { return _autoConfigureDistance; }
    void SetAutoConfigureDistance(bool value);

protected:
    Joint2D* CreateHandle(PhysicsWorld2D& world, const JointDef2D& base) override;

private:
    float _distance = 1.0f;
    bool _autoConfigureDistance = true;
};

} // namespace Engine
