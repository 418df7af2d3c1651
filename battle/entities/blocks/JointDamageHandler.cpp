/*
 * Wears a joint down step by step and breaks it at one place. Initialize copies limits, health and
 * owner from the joint block and registers with the physics world, whose calls to UpdateEntity
 * then gather force and torque peaks and turn them into lost health. Damage and OnJointBreak2D
 * merely lower the health; the next UpdateEntity sees it at zero or below and calls Break. Break
 * charges the owner, removes the physics joint and the handler, and plays the effect and sound
 * last.
 */
#include "battle/entities/blocks/JointDamageHandler.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/JointBlock.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/GameScene.h"
#include "runtime/exceptions/UnallowedOperationException.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/joints/Joint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::Core {

using Utils::ExecutionCycle;
using Utils::ExecutionFlow;

JointDamageHandler::JointDamageHandler() = default;
JointDamageHandler::~JointDamageHandler() = default;

// A joint block without a live physics joint leaves the connected body empty, and one without info
// leaves the health at 0; either way the first active update breaks the joint.
void JointDamageHandler::Initialize(JointBlock* joint) {
    if (!joint) throw vx::ArgumentNullException("joint");
    _joint = joint->Connection();
    _material = joint->Material;
    _localJointCenterPosition = joint->JointLocalPosition();
    _connectedBody = _joint.alive() ? _joint->connectedBody() : vx::ObjectRef<Engine::Rigidbody2D>();
    // Half the engine's own break limit: a break force of 1000 gives a threshold of 500, so wear
    // starts well before the engine would snap the joint.
    _forceThreshold = _joint.alive() ? _joint->breakForce() * FORCE_THRESHOLD_FOR_DAMAGE : 0.0f;
    _torqueThreshold = _joint.alive() ? _joint->breakTorque() * TORQUE_THRESHOLD_FOR_DAMAGE : 0.0f;
    const auto info = joint->Info();
    _initialHealth = info ? info->MaxDurability() : 0.0f;
    _currentHealth = _initialHealth;
    _owner = joint->Owner();
    // Comes last so that the world gets a handler whose fields are all filled.
    if (PhysicWorld::IsCurrentlyInstanced()) PhysicWorld::Singleton()->RegisterNewEntity(this);
}

void JointDamageHandler::RestartWindow() noexcept {
    _currentPeriodStep = 0;
    _currentMaxForce = 0.0f;
    _currentMaxTorque = 0.0f;
}

// The force peak is stored squared and the torque is squared here, so each test amounts to peak >
// threshold. With a threshold of 500, a force of 600 gives 360000 / 500 = 720, which is above 500
// and costs 720 health; a force of 400 gives 320 and costs nothing. Force and torque wear add up.
// An infinite break limit makes the quotient 0, so it causes no wear.
float JointDamageHandler::EvaluateAppliedForces() const {
    const float f = _currentMaxForce / _forceThreshold;
    const float g = (_currentMaxTorque * _currentMaxTorque) / _torqueThreshold;
    float damage = f > _forceThreshold ? f : 0.0f;
    if (g > _torqueThreshold) damage = damage + g;
    return damage;
}

// Returns true when the joint broke or lost health in this step. The _broken test keeps a handler
// that is already on its way out from charging the owner a second time.
bool JointDamageHandler::UpdateEntity() {
    if (_broken || IsDestroyed() || !isActiveAndEnabled()) return false;
    // Tested before the sleep check, so health taken by Damage still breaks a joint whose attached
    // body is asleep.
    if (_currentHealth <= 0.0f || !_connectedBody.alive()) {
        Break();
        return true;
    }
    const Engine::Rigidbody2D* attached = _joint.alive() ? _joint->attachedRigidbody() : nullptr;
    // Rest throws away the window's peaks, so forces from before a sleep are not mixed with those
    // after waking.
    if (!attached || attached->IsSleeping()) {
        RestartWindow();
        return false;
    }
    ++_currentPeriodStep;
    const Engine::Vector2 force = _joint->reactionForce();
    // Keeps the squared length, which saves a root on each step; EvaluateAppliedForces relies on
    // it being squared.
    _currentMaxForce = std::max(_currentMaxForce, force.x * force.x + force.y * force.y);
    _currentMaxTorque = std::max(_currentMaxTorque, _joint->reactionTorque());
    // The step is counted before this test, so steps 1 to 20 return here and step 21 evaluates the
    // window.
    if (_currentPeriodStep < FORCE_EVALUATION_PERIOD + 1) return false;
    const float damage = EvaluateAppliedForces();
    // Health may drop below 0 here; the break itself follows at the next update.
    if (damage > 0.0f) _currentHealth -= damage;
    RestartWindow();
    return damage > 0.0f;
}

// Must run within the physics world's update cycle, which the first line enforces.
void JointDamageHandler::Break() {
    ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::PhysicWorldUpdates, gameObjectPtr());
    _broken = true;
    const Engine::Vector3 local(_localJointCenterPosition.x, _localJointCenterPosition.y, 0.0f);
    Engine::Vector3 center = transform().TransformPoint(local);
    center.z = -1.0f;
    // Based on the initial health, so earlier wear does not change the price: a joint with a
    // durability of 500 costs its owner 500 * 0.02 = 10, whatever is left of it.
    const float charged = _initialHealth * DAMAGE_TO_ANGER_MULTIPLIER;
    Utils::MatchLogger::LogFormat("Joint on {0} breaks (health {1:G9}): fortress charged {2:G9}", gameObjectPtr()->name(),
                                  _currentHealth, charged);
    // What the simulation needs comes first: the charge enters the match's total and the bodies are
    // free, whatever happens to the looks afterwards.
    if (Match::IsCurrentlyInstanced())
        Match::Singleton()->AssignDamage(&transform(), _owner.get(), Models::DamageTarget::Fortress,
                                         Core::Damage(charged, Models::DamageType::Impact));
    // When the physics engine has already removed the joint there is nothing left to destroy.
    if (_joint.alive()) Engine::Destroy(_joint);
    // Disabling leads to OnDisable, which takes the handler off the physics world's list.
    SetEnabled(false);
    Engine::Destroy(this);
    // Effect and sound have a try block each, so a failing effect does not silence the sound, and
    // neither failure reaches the world's update.
    try {
        SpecialEffectManager::Play("JointBreak", center, Engine::Quaternion::identity(), 3.0f);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    try {
        const auto materials = AssetsDatabase::ResourceManager::Materials().GetAssets(_material);
        if (!materials) throw Exceptions::ElementNotFoundException(vx::Format("No assets for the material {0}", _material));
        if (materials->Sounds() && materials->Sounds()->HasSounds())
            materials->Sounds()->Play(AssetsDatabase::SoundType::Snap, center, 1.0f, 2, 1.0f);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void JointDamageHandler::OnJointBreak2D(Engine::Joint2DComponent* brokenJoint) {
    // An object can carry several joints, and the break of another one must not wear this one out.
    if (!brokenJoint || brokenJoint != _joint.get()) return;
    if (PhysicWorld::IsCurrentlyInstanced() && !PhysicWorld::Singleton()->IsWorldAwake() &&
        ExecutionFlow::ActiveScene() == Utils::Scene::Battlefield)
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(vx::Format(
                                        "Joint break on {0} WHILE WORLD WAS ASLEEP!!!: reaction force {1:0.00}, reaction torque {2:0.00}",
                                        gameObjectPtr()->name(), brokenJoint->reactionForce().magnitude(),
                                        brokenJoint->reactionTorque())),
                                    this);
    // Only empties the health, leaving Break to the next UpdateEntity, because Break insists on
    // the physics update cycle.
    _currentHealth = 0.0f;
}

void JointDamageHandler::OnDisable() {
    if (ExecutionFlow::IsChangingScene()) return;
    if (ExecutionFlow::ActiveScene() == Utils::Scene::Battlefield)
        ExecutionFlow::EnsureItIsPerformedIn(ExecutionCycle::PhysicWorldUpdates, gameObjectPtr(), false);
    // An id of 0 is the starting value, so a handler that was given no number has nothing to
    // deregister.
    if (_entityProcessingId != 0) PhysicWorld::DeregisterEntity(this);
}

void JointDamageHandler::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_joint);
    drop.Remap(_connectedBody);
    drop.Remap(_owner);
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::JointDamageHandler);
