/*
 * Runs a shake in three phases on the physics clock: wait for the start time, push at intervals,
 * then destroy the entity and raise the end event. No phase variable exists: an empty
 * _impulsePeriod means not started yet, and _ended means finished. Each phase asks the physics
 * world to stay awake, since the clock counts awake frames and the shake would stall if the world
 * slept.
 */
#include "battle/entities/behaviours/VibratingAction.h"

#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "utils/audio/AudioPlayer.h"
#include "utils/extensions/EventExtensions.h"
#include "runtime/NumberExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// Single-precision constants, so both devices compute the same angles.
constexpr float kPi = 3.14159274f;
constexpr float kTwoPi = 6.28318548f;

} // namespace

VibratingAction::VibratingAction(DamageableEntity* damageableEntity, float intensity, float timeBeforeActivating, float duration,
                                 vx::ObjectRef<Engine::AudioClip> sound)
    : _intensity(intensity), _duration(duration), _sound(std::move(sound)) {
    if (damageableEntity == nullptr) throw vx::ArgumentNullException("damageableEntity");
    _damageableEntity = vx::ObjectRef<DamageableEntity>(damageableEntity);
    _body = damageableEntity->GetComponentInChildren<Engine::Rigidbody2D>(true);
    const std::int32_t now = PhysicWorld::Time();
    _startTime = now + Utils::ExtensionMethods::SecondsToFrames(timeBeforeActivating);
    _initialMass = damageableEntity->TotalMass();
    Engine::Debug::Log(vx::Format("{0}: Initialized vibrating behaviour, starting at {1} and expiring at {2}", now, _startTime,
                                  now + Utils::ExtensionMethods::SecondsToFrames(timeBeforeActivating + duration)));
}

void VibratingAction::UpdateEntity() {
    if (_ended) return;
    const std::int32_t t = PhysicWorld::Time();
    // _endTime holds the largest int32 until the shake starts, so this test cannot succeed during
    // the wait.
    if (_endTime < t) {
        // The entity is destroyed once and the end raised once: its handlers (a projectile's end of
        // flight) must not run again while the body waits for its removal.
        _ended = true;
        PhysicWorld::EnsureAwake(20, "vibrating (after end time)");
        if (_damageableEntity.alive()) _damageableEntity->Destroy();
        Engine::Debug::Log(vx::Format("{0}: Destroyed vibrating element", t));
        Utils::ExtensionMethods::SafeInvoke(VibrationEnded);
        return;
    }
    if (_startTime >= t) {
        PhysicWorld::EnsureAwake(2, "vibrating (waiting to start)");
        return;
    }
    if (!_impulsePeriod) {
        // The duration counts from the step that really starts the shake, not from the expiry
        // logged at construction.
        _endTime = t + Utils::ExtensionMethods::SecondsToFrames(_duration);
        _impulsePeriod = Utils::FixedStepPeriodicOperation::FromSeconds(0.1f, 0.1f);
        _previousImpulseAngle = Match::GetRandomNumber(kTwoPi);
        if (_sound.alive() && _damageableEntity.alive())
            Utils::AudioPlayer::Play(_sound, _damageableEntity->transform().position(), 1.0f, 10);
        Engine::Debug::Log(vx::Format("{0}: Started vibrating effect (expiring at {1})", t, _endTime));
    }
    if (!_impulsePeriod->IsTimeToExecute()) return;
    // The number is drawn before the check on the body, so the match's generator advances the same
    // way whether or not the body still exists.
    const float turn = (Match::GetRandomNumber(0.5f) - 0.25f) + kPi;
    // With a previous angle of 4.0 and a turn of 3.24, the sum 7.24 wraps to about 0.96 radians.
    const float angle = std::fmod(_previousImpulseAngle + turn, kTwoPi);
    _previousImpulseAngle = angle;
    if (_damageableEntity.alive() && _body.alive()) {
        // Scaling by the current mass keeps the change of speed steady when the mass changes:
        // intensity 10 gives 10 at the initial mass 4 and 5 at mass 2, which is 2.5 per unit of
        // mass both times.
        const float scale = (_intensity * _damageableEntity->TotalMass()) / _initialMass;
        _body->AddRelativeForce(Engine::Vector2(std::cos(angle), std::sin(angle)) * scale, Engine::ForceMode2D::Impulse);
    }
    PhysicWorld::EnsureAwake(_impulsePeriod->Period, "vibrating (ongoing)");
}

} // namespace Vexlings::Game::Battlefield::Core
