#pragma once
// The wear of one linked fortress joint, on the joint's first body: it watches the force and torque
// the physics joint transmits over windows of awake world steps, takes health off when their peaks
// pass half the joint's break limits, and breaks the joint when its health runs out, the physics
// engine breaks it or its second body is gone, charging the joint's owner with fortress damage.

#include "models/staticdata/MaterialType.h"
#include "runtime/IProcessedInPhysicWorldUpdate.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/IPhysicsMessageReceiver.h"

#include <cstdint>

namespace Engine {
class Joint2DComponent;
class Rigidbody2D;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class JointBlock;
class Opponent;

class JointDamageHandler : public Engine::ComponentBase<JointDamageHandler>,
                           public IProcessedInPhysicWorldUpdate,
                           public Engine::IPhysicsMessageReceiver {
public:
    // A window lasts FORCE_EVALUATION_PERIOD + 1 awake steps of the attached body.
    static constexpr std::uint8_t FORCE_EVALUATION_PERIOD = 20;
    static constexpr float FORCE_THRESHOLD_FOR_DAMAGE = 0.5f;
    static constexpr float TORQUE_THRESHOLD_FOR_DAMAGE = 0.5f;
    // The share of a joint's durability its break costs its fortress.
    static constexpr float DAMAGE_TO_ANGER_MULTIPLIER = 0.02f;

    // Made for a joint in play: a copy takes the state as it stands.
    template <class V>
    static void Fields(V& v) {
        v.KeptLink("Joint", &JointDamageHandler::_joint);
        v.Kept("Material", &JointDamageHandler::_material);
        v.Kept("LocalJointCenterPosition", &JointDamageHandler::_localJointCenterPosition);
        v.Kept("CurrentPeriodStep", &JointDamageHandler::_currentPeriodStep);
        v.Kept("CurrentMaxForce", &JointDamageHandler::_currentMaxForce);
        v.Kept("CurrentMaxTorque", &JointDamageHandler::_currentMaxTorque);
        v.Kept("ForceThreshold", &JointDamageHandler::_forceThreshold);
        v.Kept("TorqueThreshold", &JointDamageHandler::_torqueThreshold);
        v.Kept("CurrentHealth", &JointDamageHandler::_currentHealth);
        v.Kept("InitialHealth", &JointDamageHandler::_initialHealth);
        v.KeptLink("ConnectedBody", &JointDamageHandler::_connectedBody);
        v.KeptLink("Owner", &JointDamageHandler::_owner);
        v.Kept("EntityProcessingId", &JointDamageHandler::_entityProcessingId);
        v.Kept("Broken", &JointDamageHandler::_broken);
    }

    JointDamageHandler();
    ~JointDamageHandler() override;

    // Takes the joint's physics joint, material, centre, limits, durability and owner, and joins the
    // physics world. ArgumentNullException "joint".
    void Initialize(JointBlock* joint);

    // The joint's share of its fortress's health.
    float TotalHealth() const noexcept { return _initialHealth * DAMAGE_TO_ANGER_MULTIPLIER; }
    float CurrentHealth() const noexcept { return _currentHealth; }
    float InitialHealth() const noexcept { return _initialHealth; }
    const vx::ObjectRef<Engine::Joint2DComponent>& Joint() const noexcept { return _joint; }
    // Takes health off the joint (explosions hit joints this way); it breaks at its next update
    // once none is left.
    void Damage(float damageAmount) noexcept { _currentHealth -= damageAmount; }
    // The wear of the window so far, were it evaluated now.
    float EvaluateAppliedForces() const;

    // --- The physics world's entity
    bool UpdateEntity() override;
    bool ProcessedWhileWorldSleeps() const override { return false; }
    void InitializeInFixedUpdate(int entityProcessingId) override { _entityProcessingId = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    int EntityProcessingId() const override { return _entityProcessingId; }

    void OnJointBreak2D(Engine::Joint2DComponent* brokenJoint) override;
    bool HearsCollisionStay2D() const override { return false; }
    void OnDisable() override;
    // Once destroyed: lets go of the joint, the body and the owner.
    void ReleaseReferences() override;

private:
    // Breaks the joint: the owner's fortress is charged and the physics joint removed before the
    // effect and the sound, so a missing effect or sound never keeps the bodies together.
    void Break();
    void RestartWindow() noexcept;

    vx::ObjectRef<Engine::Joint2DComponent> _joint;
    Models::MaterialType _material = Models::MaterialType::Generic;
    Engine::Vector2 _localJointCenterPosition;
    std::uint8_t _currentPeriodStep = 0;
    float _currentMaxForce = 0.0f;
    float _currentMaxTorque = 0.0f;
    float _forceThreshold = 0.0f;
    float _torqueThreshold = 0.0f;
    float _currentHealth = 0.0f;
    float _initialHealth = 0.0f;
    vx::ObjectRef<Engine::Rigidbody2D> _connectedBody;
    vx::ObjectRef<Opponent> _owner;
    int _entityProcessingId = 0;
    bool _broken = false;
};

} // namespace Vexlings::Game::Battlefield::Core
