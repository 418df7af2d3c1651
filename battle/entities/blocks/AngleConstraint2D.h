#pragma once
// Holds a hinge of its object near a desired angle by driving the hinge's motor like a spring: the
// farther the joint is from the angle, the faster the motor turns it back. It runs in the physics
// world's step, and changes the motor only when the change is worth it, so the engine joint is not
// reset at every step. Templates carry it.

#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Engine {
class HingeJoint2DComponent;
}

namespace Vexlings::Game::Battlefield::Core {

class AngleConstraint2D : public Engine::ComponentBase<AngleConstraint2D>, public IProcessedInPhysicWorldUpdate {
public:
    static constexpr float MOTOR_SPEED_TOLERANCE_EPSILON = 5.0f;
    static constexpr float MOTOR_SPEED_CHANGE_EPSILON = 5.0f;
    static constexpr float ANGLE_CHANGE_TOLERANCE_EPSILON = 1.0f;

    // The target joint angle, degrees, in the hinge's own measure.
    float DesiredAngle = 0.0f;
    // Motor speed in degrees per second per degree of error.
    float MotorGain = 1.0f;
    // Which hinge of the object (0-based, in component order).
    int JointIndex = 0;

    template <class V>
    static void Fields(V& v) {
        v.Value("DesiredAngle", &AngleConstraint2D::DesiredAngle);
        v.Value("MotorGain", &AngleConstraint2D::MotorGain);
        v.Value("JointIndex", &AngleConstraint2D::JointIndex);
    }

    void OnEnable() override;
    void OnDisable() override;
    void ReleaseReferences() override;

    void InitializeInFixedUpdate(int entityProcessingId) override;
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }
    bool UpdateEntity() override;
    bool ProcessedWhileWorldSleeps() const override { return false; }

private:
    float _maxMotorForce = 1.0f;
    vx::ObjectRef<Engine::HingeJoint2DComponent> _joint;
    float _previousAngle = 0.0f;
    float _previousMotorSpeed = 0.0f;
    int _entityProcessingId = 0;
};

} // namespace Vexlings::Game::Battlefield::Core
