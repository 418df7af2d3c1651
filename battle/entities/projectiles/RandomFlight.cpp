/*
 * Flies a rocket one physics step at a time. Initialize switches the body's gravity off and marks
 * the projectile as controlled from here. The first UpdateEntity fixes the start and end times;
 * later ones wait for the start, then turn and push the rocket until the end time, when the end
 * effects play and the material and this component are destroyed. A _startTime of zero means that
 * the times are not fixed yet, so the delay has to be set before the first step.
 */
#include "battle/entities/projectiles/RandomFlight.h"

#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/RandomizedTint.h"
#include "utils/audio/AudioPlayer.h"
#include "runtime/logging/MatchLoggerExtensions.h"
#include "runtime/NumberExtensions.h"
#include "utils/extensions/TransformExtensions.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::Core {

using Utils::MatchLoggerExtensions;

void RandomFlight::Initialize() {
    // Built again here because the member was constructed with 10, before the fields could bring
    // another interval.
    _directionChangeTimer = Utils::FixedStepPeriodicOperation(_changeDirectionInterval);
    if (!_body.alive()) _body = GetComponentInChildren<Engine::Rigidbody2D>(true);
    if (_body.alive()) {
        // The scale must be saved before it is zeroed, since BeginFlight puts the saved value
        // back; in the reverse order the rocket would stay weightless in flight.
        _gravityScale = _body->gravityScale();
        _body->SetGravityScale(0.0f);
    }
    // The rocket flies itself: the projectile's own stop checks wait for the flight to end.
    if (_projectile.alive()) _projectile->SetControlledByCustomBehaviour(true);
    // The tint may be set up before or after this component. If it already has its colour, its
    // event has passed and the trail is darkened now; otherwise the event does it later.
    if (_randomizedTint.alive()) {
        if (_randomizedTint->SuccessfullyRandomized()) DarkenTrail(_randomizedTint.get());
        else _randomizedTint->OnColorRandomized.Add(VX_BIND(this, &RandomFlight::DarkenTrail));
    }
}

void RandomFlight::SetInitialDelay(float initialDelay) {
    // The times are computed once, in the first step. A delay given after that is logged as an
    // error and stored, but moves neither _startTime nor _endTime.
    if (_startTime != 0.0f) {
        Engine::Debug::LogError(vx::Format("Cannot change initial delay after being run (desired: {0:G9}, existing: {1:G9}, now: {2}, "
                                           "_startTime: {3:G9}",
                                           initialDelay, _initialDelay, PhysicWorld::RunningTime(), _startTime),
                                this);
    }
    _initialDelay = initialDelay;
    // Without a wait, the first step would play this sound together with the starting one, so it
    // is dropped.
    if (initialDelay <= 0.0f) _initSoundEffect = {};
}

// Sets the heading and the object's rotation together. Turn later changes the heading alone.
void RandomFlight::SetCurrentDirection(float angle) {
    _currentDirection = angle;
    transform().SetRotation(Utils::ExtensionMethods::GetQuaternionSAFE(angle));
}

bool RandomFlight::UpdateEntity() {
    if (IsDestroyed()) return false;
    const float now = PhysicWorld::RunningTime();
    if (_startTime == 0.0f) {
        // With a running time of 12, a delay of 0.5 and a duration of 3, the flight starts at 12.5
        // and ends at 15.5.
        _startTime = now + _initialDelay;
        _endTime = (now + _initialDelay) + _duration;
        // Marking the animation as shown beforehand makes CheckForDestructionAnimation return
        // early, so no tween is started without a duration or a sprite.
        if (_destructionAnimationDuration <= 0.0f || !_spriteDeformedOnDestruction.alive()) {
            _destructionAnimationShown = true;
        } else if (_spriteDeformedOnDestruction->gameObjectPtr() == gameObjectPtr()) {
            // Scaling the rocket's own object would change its body.
            Engine::Debug::LogError("Cannot animate/deform the sprite that is attached to the main game object (" +
                                        gameObjectPtr()->name() + "): it causes out-of-sync",
                                    this);
            _destructionAnimationShown = true;
        }
        // The count covers the wait and the flight: no delay and the default duration of 3 give
        // floor(3 / 0.025) = 120.
        if (PhysicWorld::IsCurrentlyInstanced())
            PhysicWorld::EnsureAwake(static_cast<std::int32_t>(std::floor((_initialDelay + _duration) / 0.025f)),
                                     vx::Format("Firework_{0}", EntityProcessingId()));
        PlaySfx(_initSoundEffect);
        // A delayed rocket only fixes its times in its first step.
        if (now < _startTime) return false;
    } else {
        if (now < _startTime) return false;
        // The end is tested before turning and pushing, so the closing step takes no match draw
        // and applies no force.
        if (now >= _endTime) {
            OnFlightEnded();
            Engine::Destroy(this);
            return false;
        }
    }
    // With no delay the first step gets here too, so it fixes the times, begins the flight and
    // gives the first push all at once.
    if (!_started) BeginFlight();
    CheckForDestructionAnimation();
    // Turning comes before the push, so a new heading already counts in the same step.
    if (_directionChangeTimer.IsTimeToExecute()) Turn();
    Thrust(now);
    return false;
}

void RandomFlight::BeginFlight() {
    _started = true;
    if (_body.alive()) _body->SetGravityScale(_gravityScale);
    if (_startOfFlightParticleEffect.alive()) _startOfFlightParticleEffect->Play();
    OnFlightStarted();
}

void RandomFlight::OnFlightStarted() { PlaySfx(_startingSoundEffect); }

void RandomFlight::CheckForDestructionAnimation() {
    // With an end time of 15.5 and the default 0.4, the animation starts in the first step at or
    // after 15.1. Both tweens last those same 0.4, so the sprite has faded out about when the
    // flight ends. The flag keeps later steps from starting them again.
    if (_destructionAnimationShown || PhysicWorld::RunningTime() < _endTime - _destructionAnimationDuration) return;
    _destructionAnimationShown = true;
    MatchLoggerExtensions::LogMatchInfo(this, vx::Format("Starting destruction animation. Current time: {0:G9} - end time: {1:G9}",
                                                         PhysicWorld::RunningTime(), _endTime));
    // Looks only: the deformed sprite is never the object of the rocket's body.
    Engine::SceneObject& sprite = *_spriteDeformedOnDestruction->gameObjectPtr();
    Engine::Tweens::ScaleTo(sprite, Engine::Vector3(0.25f, 2.0f, 1.0f), _destructionAnimationDuration)->SetEase(Engine::Ease::InCubic);
    Engine::Tweens::FadeTo(*_spriteDeformedOnDestruction, 0.0f, _destructionAnimationDuration)->SetEase(Engine::Ease::InOutSine);
}

void RandomFlight::Turn() {
    // Shifts the draw so that it is centred on zero: with the default limit of 15, a draw of 22
    // turns by +7 and a draw of 4 by -11. Each turn costs one match draw, so both devices have to
    // turn in the same steps to stay in sequence.
    const float deviation = Match::GetRandomNumber(2.0f * _maxDeviationPerChange) - _maxDeviationPerChange;
    // Deviations add up and the heading is not wrapped, so it can pass 360 or fall below 0.
    _currentDirection += deviation;
    MatchLoggerExtensions::LogMatchInfo(
        this, vx::Format("Random deviation added: {0:G9} (_currentDirection: {1:G9})", deviation, _currentDirection));
}

void RandomFlight::Thrust(float now) {
    if (!_body.alive()) return;
    // The share of the flight gone: for a flight from 12.5 to 15.5, a time of 14 gives 0.5.
    // _forceOverTime turns this share into the factor on _appliedForce.
    const float progress = (now - _startTime) / (_endTime - _startTime);
    const Engine::Vector3 force =
        Utils::Geometry2dExtensions::DegToVector3(_currentDirection) * (_forceOverTime.GetOutput(progress) * _appliedForce);
    if (force.x == 0.0f && force.y == 0.0f) return;
    // The point is converted in each push because the rocket moves and rotates, while the force's
    // direction comes from _currentDirection alone. A push that does not pass through the centre
    // of mass also spins the body.
    const Engine::Vector3 at = transform().TransformPoint(Engine::Vector3(_forceApplicationPoint.x, _forceApplicationPoint.y, 0.0f));
    const Engine::Vector2 force2(force.x, force.y);
    const Engine::Vector2 at2(at.x, at.y);
    _body->AddForceAtPosition(force2, at2);
    MatchLoggerExtensions::LogMatchInfo(this, vx::Format("Applied force {0} to  world application point {1}. Current time: {2:G9} - end time: {3:G9}",
                                                         Utils::ExtensionMethods::ToFullPrecisionString(force2),
                                                         Utils::ExtensionMethods::ToFullPrecisionString(at2), now, _endTime));
}

void RandomFlight::OnFlightEnded() {
    if (_endOfFlightParticleEffect.alive()) {
        // The effect is detached before the material is destroyed, so that it can play on without
        // the rocket's object as its parent.
        _endOfFlightParticleEffect->gameObjectPtr()->SetParent(nullptr, true);
        _endOfFlightParticleEffect->Play(true);
    }
    PlaySfx(_endOfFlightSoundEffect);
    if (_material.alive()) _material->Destroy();
}

// A clip that is unset or gone is skipped, which is how SetInitialDelay silences the first sound.
// SoundLimiter is passed on even when it is null.
void RandomFlight::PlaySfx(const vx::ObjectRef<Engine::AudioClip>& sound) {
    if (!sound.alive()) return;
    // Looks and sounds draw from the engine's generator, never from the match's.
    Utils::AudioPlayer::Play(sound, std::nullopt, 1.0f, 10, Engine::Random::Range(0.8f, 1.2f), false, SoundLimiter);
}

// Gives the trails the tint's hue at full saturation and a brightness lower by 0.25, but not below
// 0: 1.0 becomes 0.75 and 0.1 becomes 0. The tint raises its event after colouring the trails
// itself, so this darker colour is the one that stays.
void RandomFlight::DarkenTrail(RandomizedTint* randomizedTint) {
    if (randomizedTint == nullptr) return;
    float h = 0.0f, s = 0.0f, v = 0.0f;
    const Engine::Color color = randomizedTint->RandomizedColor();
    Engine::Color::RGBToHSV(color, h, s, v);
    Engine::Color darker = Engine::Color::HSVToRGB(h, 1.0f, Engine::Mathf::Max(0.0f, v - 0.25f));
    // The HSV values carry no alpha, so it is taken over from the tint's colour.
    darker.a = color.a;
    for (const auto& trail : randomizedTint->ColoredTrails) {
        if (!trail.alive()) continue;
        trail->SetStartColor(darker);
        trail->SetEndColor(darker);
    }
}

bool RandomFlight::OnBeforeDestroyed() {
    // Asked for even when the colour was ready at set-up and the handler was never added.
    if (_randomizedTint.alive()) _randomizedTint->OnColorRandomized.Remove(VX_BIND(this, &RandomFlight::DarkenTrail));
    return BaseProjectileBehaviour::OnBeforeDestroyed();
}

void RandomFlight::ReleaseReferences() {
    BaseProjectileBehaviour::ReleaseReferences();
    _body = {};
    _startOfFlightParticleEffect = {};
    _endOfFlightParticleEffect = {};
    _spriteDeformedOnDestruction = {};
    _randomizedTint = {};
    _initSoundEffect = {};
    _startingSoundEffect = {};
    _endOfFlightSoundEffect = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::RandomFlight);
