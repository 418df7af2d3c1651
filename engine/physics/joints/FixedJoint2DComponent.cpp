/*
 * Builds the weld joint from the component's spring fields and passes later spring changes to it.
 */
#include "engine/physics/joints/FixedJoint2DComponent.h"

#include "engine/core/FieldListCopy.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {

void FixedJoint2DComponent::SetSpring(float frequency, float dampingRatio) {
    _frequency = frequency;
    _dampingRatio = dampingRatio;
    // Without a joint the values just wait in the fields until CreateHandle() reads them.
    if (handle()) static_cast<FixedJoint2D*>(handle())->SetSpring(frequency, dampingRatio);
}

Joint2D* FixedJoint2DComponent::CreateHandle(PhysicsWorld2D& world, const JointDef2D& base) {
    FixedJointDef2D def;
    static_cast<JointDef2D&>(def) = base;
    def.frequency = _frequency;
    def.dampingRatio = _dampingRatio;
    return world.CreateJoint(def);
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::FixedJoint2DComponent);
