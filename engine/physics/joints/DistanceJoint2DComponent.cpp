/*
 * Builds the distance joint from the component's fields and passes later distance changes to it.
 */
#include "engine/physics/joints/DistanceJoint2DComponent.h"

#include "engine/core/FieldListCopy.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

void DistanceJoint2DComponent::SetDistance(float distance) {
    _distance = distance;
    // A distance set by hand must survive a rebuild, which would otherwise measure the anchors
    // again.
    _autoConfigureDistance = false;
    if (handle()) static_cast<DistanceJoint2D*>(handle())->SetDistance(distance);
}

void DistanceJoint2DComponent::SetAutoConfigureDistance(bool value) {
    _autoConfigureDistance = value;
    SettingsChanged();
}

Joint2D* DistanceJoint2DComponent::CreateHandle(PhysicsWorld2D& world, const JointDef2D& base) {
    DistanceJointDef2D def;
    static_cast<JointDef2D&>(def) = base;
    def.distance = _autoConfigureDistance ? -1.0f : _distance;
    auto* joint = world.CreateJoint(def);
    // Keeps the measured length, so distance() reports what the joint was built with.
    if (_autoConfigureDistance) _distance = joint->Distance();
    return joint;
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::DistanceJoint2DComponent);
