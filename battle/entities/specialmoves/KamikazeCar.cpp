/*
 * Drives a car across the battlefield as a small state machine that advances one physics step at a
 * time. InitializeInFixedUpdate sets up the starting state; UpdateEntity then moves _status
 * forward, never back, while _currentForce carries the push chosen in one state into later steps.
 * The run ends in SetOutsideGameArea when the car leaves the stage, or in Explode when the time
 * limit passes. Both deregister the bodies, destroy the object and switch the extended terrain off
 * again. Initialisation must come first, since an update without a chassis does nothing.
 */
#include "battle/entities/specialmoves/KamikazeCar.h"
#include "battle/entities/AnimalCollisions.h"

#include "battle/core/PhysicWorld.h"
#include "battle/core/Match.h"
#include "battle/entities/Stage.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "battle/presentation/effects/DestructionParticleEffect.h"
#include "runtime/ExecutionFlow.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "runtime/NumberExtensions.h"
#include "utils/extensions/TransformExtensions.h"
#include "utils/geometry/ColliderOutlineExtensions.h"
#include "utils/geometry/Layers.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/joints/DistanceJoint2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <utility>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// Seconds that one update adds to _elapsedReverseGear, so a limit of 1.0 takes about 40 updates.
// It has to match the length of the physics step, or the reverse gear timings drift.
constexpr float STEP = 0.025f;

// The rotation brought into [0, 360). A non-finite rotation has no place on the circle: none.
std::optional<float> NormalizedDegrees(float degrees) {
    if (!std::isfinite(degrees)) return std::nullopt;
    // fmod keeps the sign of its argument, hence the correction below: -30 stays -30 and becomes
    // 330, while 725 gives 5 directly.
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f) result += 360.0f;
    return result;
}

} // namespace

Engine::Rigidbody2D* KamikazeCar::Chassis() const { return _chassis.alive() ? _chassis.get() : nullptr; }

std::string KamikazeCar::Name() const { return gameObjectPtr() != nullptr ? gameObjectPtr()->name() : std::string(); }

// Changes the layer through the whole hierarchy, so that chassis and hood switch together what
// they collide with.
void KamikazeCar::SetLayer(int layer) {
    Utils::ExtensionMethods::SetPhysicalLayerRecursively(gameObjectPtr(), layer, true, true, std::nullopt);
}

// The order matters: the flip comes before the measuring, the measuring before the placing, and
// the chassis must be found before StartEngineSound, which gives up without one.
void KamikazeCar::InitializeInFixedUpdate(int entityProcessingId) {
    _entityProcessingId = entityProcessingId;
    _destructionCountdown = Utils::FixedStepPeriodicOperation::FromSeconds(30.0f, 0.0f);
    Stage& stage = *Stage::Singleton();
    stage.SetIsExtendedTerrainEnabled(true);
    // The sign of the driving direction along x. Multiplying a position or speed by it lets one
    // comparison serve both sides.
    _direction = Side == Models::ScreenSide::LeftSide ? 1.0f : -1.0f;
    Engine::SceneObject* car = gameObjectPtr();
    SetLayer(static_cast<int>(Utils::Layers::ProjectileEarly));
    if (_direction < 0.0f) Utils::ExtensionMethods::FlipHorizontally(car->transform(), true);
    _carSize = Utils::Geometry2dExtensions::CalculateObjectBounds(car).size();
    // With a stage 40 wide and a car 4 wide, a car from the left starts at x = -(20 + 3) = -23, so
    // its front, 2 ahead of a centred origin, is still 1 outside the edge. Half the height above
    // the terrain puts its wheels on the ground.
    car->transform().SetPosition(Engine::Vector3(-(_direction * (stage.StageSize().x * 0.5f + _carSize.x * 0.75f)),
                                                 stage.TerrainHeight() + _carSize.y * 0.5f, -1.0f));
    // The bodies follow at once, so that this step's update already sees the car where it starts.
    for (const auto& body : car->GetComponentsInChildren<Engine::Rigidbody2D>(true)) {
        const Engine::Vector3 at = body->gameObjectPtr()->transform().position();
        body->SetPosition(Engine::Vector2(at.x, at.y));
    }
    const auto chassisObject = Utils::ExtensionMethods::GetChild(car, "Chassis");
    _chassis = chassisObject->GetComponent<Engine::Rigidbody2D>();
    const auto locks = car->GetComponentsInChildren<Engine::DistanceJoint2DComponent>(true);
    if (!locks.empty()) _hoodLock = locks.front();
    // Remembers that there was a lock to lose. Without this, a car built with no lock would start
    // smoking on its first update.
    _hadHoodLock = _hoodLock.alive();
    const auto hinges = car->GetComponentsInChildren<Engine::HingeJoint2DComponent>(true);
    if (!hinges.empty()) _hoodHinge = hinges.front();
    _smoke = Utils::ExtensionMethods::GetChild(car, "Smoke", true, false);
    // Speed acts as a force here, not as a velocity: it is applied step after step until the
    // centre, so the speed for the ramming builds up on the way.
    _currentForce = Engine::Vector2(_direction * Speed, 0.0f);
    _status = CarStatus::StartUncolliding;
    _elapsedReverseGear = 0.0f;
    if (CarStart.alive()) Utils::AudioPlayer::Play(CarStart, std::nullopt, 1.0f, 10);
    StartEngineSound();
    PhysicWorld* world = PhysicWorld::Singleton();
    bool first = true;
    // The first body found lends its id to the whole car. DeregisterBodies walks the same
    // component list, so a body added here is also taken out there.
    for (const auto& body : car->GetComponentsInChildren<Engine::Rigidbody2D>(true)) {
        const int id = world->RegisterNewBody(body.get());
        if (first) _uniqueBodyId = id;
        first = false;
    }
    // On the entry run the car passes through the animals of its own side; this is undone when it
    // reaches the centre.
    Utils::Geometry2dExtensions::IgnoreCollisionWithAnimals(car, Side, true);
    // The horn is looks only: a delayed call counted in physics steps.
    const vx::ObjectRef<KamikazeCar> self(this);
    Utils::ExecutionFlow::CallAfterFrames(
        Utils::ExecutionCycle::FixedUpdate,
        [self] {
            if (self.alive() && self->Horn.alive()) Utils::AudioPlayer::Play(self->Horn, std::nullopt, 1.0f, 10);
        },
        Utils::ExtensionMethods::SecondsToFrames(0.66f * Match::INGAME_TIMESCALE));
}

// Returns false on every path. The time limit is tested ahead of the states, so it holds in
// whichever state the car is stuck.
bool KamikazeCar::UpdateEntity() {
    if (!_chassis.alive() || IsDestroyed()) return false;
    if (_destructionCountdown.IsTimeToExecute()) {
        Explode();
        return false;
    }
    Engine::Rigidbody2D& chassis = *_chassis;
    switch (_status) {
    case CarStatus::StartUncolliding:
        // True from the centre onwards for both directions: a car from the right at x = 3 gives 3
        // * -1 = -3 and drives on, at x = -0.1 it gives 0.1 and has crossed.
        if (chassis.position().x * _direction >= 0.0f) {
            _status = CarStatus::ProceedColliding;
            SetLayer(static_cast<int>(Utils::Layers::Stuff));
            // From here the car rolls on its momentum alone. The hood lock gets its break force
            // only now, so the crash, not the entry run, decides whether it gives way.
            _currentForce = Engine::Vector2();
            if (_hoodLock.alive()) _hoodLock->SetBreakForce(60.0f);
            Utils::Geometry2dExtensions::IgnoreCollisionWithAnimals(gameObjectPtr(), Side, false);
        }
        break;
    case CarStatus::ProceedColliding:
        // Speed is measured along the driving direction, so being pushed backwards counts as stuck
        // too. One step above the minimum clears the timer: the stationary time must be unbroken.
        if (chassis.velocity().x * _direction > MinSpeedToReverseGear) {
            _elapsedReverseGear = 0.0f;
        } else {
            _elapsedReverseGear += STEP;
            if (_elapsedReverseGear >= StationarySecondsBeforeReverseGear) {
                // The timer is not reset here, so the later limits include the stationary time.
                // With 1, 3 and 6 seconds, the car backs off for about 2 seconds while colliding
                // and about 3 more without.
                _currentForce = Engine::Vector2(_direction * -30.0f, 0.0f);
                _status = CarStatus::ReverseGearColliding;
            }
        }
        break;
    case CarStatus::ReverseGearColliding:
        _elapsedReverseGear += STEP;
        if (_elapsedReverseGear >= ReverseGearSecondsToUncollide) {
            SetLayer(static_cast<int>(Utils::Layers::ProjectileEarly));
            // Both sides are named, since the car now has to pass the rival's animals as well as
            // its own on its way out.
            Utils::Geometry2dExtensions::IgnoreCollisionWithAnimals(gameObjectPtr(), Models::ScreenSide::LeftSide, true);
            Utils::Geometry2dExtensions::IgnoreCollisionWithAnimals(gameObjectPtr(), Models::ScreenSide::RightSide, true);
            _status = CarStatus::ReverseGearUncolliding;
        }
        break;
    case CarStatus::ReverseGearUncolliding:
        _elapsedReverseGear += STEP;
        if (_elapsedReverseGear >= ReverseGearSecondsToProceedForward) {
            _status = CarStatus::FinishUncolliding;
            // More than twice the reversing force, and forwards again. No state follows, so this
            // push lasts until the car leaves the stage or its time runs out.
            _currentForce = Engine::Vector2(_direction * 70.0f, 0.0f);
        }
        break;
    case CarStatus::FinishUncolliding:
        break;
    }
    if (_currentForce.x != 0.0f || _currentForce.y != 0.0f) {
        // A car on its back gets no push until it rights itself.
        const auto rotation = NormalizedDegrees(chassis.rotation());
        if (rotation && !(*rotation >= 100.0f && *rotation <= 260.0f)) chassis.AddForce(_currentForce);
    }
    // The lock counts as broken when the component is gone or when it has lost its physics handle.
    // Dropping _smoke afterwards makes this happen once.
    if (_hadHoodLock && (!_hoodLock.alive() || _hoodLock->handle() == nullptr) && _smoke.alive()) {
        _smoke->SetActive(true);
        _smoke = {};
    }
    if (_carEngineAudioSource.alive()) {
        // At rest the engine is silent at pitch 0.5; at a horizontal speed of 3 it has volume 0.2
        // and pitch 0.7, and at 15 volume 1 and pitch 1.5.
        const float v = std::abs(chassis.velocity().x) / 15.0f;
        _carEngineAudioSource->SetVolume(v);
        _carEngineAudioSource->SetPitch(v + 0.5f);
    }
    return false;
}

void KamikazeCar::StartEngineSound() {
    if (!Utils::AudioPlayer::CanPlaySfxNow() || !_chassis.alive()) return;
    // Looks only: a sound that cannot be made leaves the car silent and its course unchanged.
    try {
        _carEngineAudioSource = Utils::AudioPlayer::CreateNewSource(CarRunning, "Car engine", std::nullopt, 1.0f, 1.0f, 1,
                                                                    Utils::AudioCategory::Sfx);
        _carEngineAudioSource->SetLoop(true);
        // On the effects layer, which the car's layer changes (and their match log lines) pass over.
        _carEngineAudioSource->gameObjectPtr()->SetLayer(static_cast<int>(Utils::Layers::LightIndependentEffects));
        // As a child of the chassis the sound travels with the car, and would also be destroyed
        // with it; FadeOutEngineSound therefore detaches it first.
        _carEngineAudioSource->gameObjectPtr()->SetParent(_chassis->gameObjectPtr(), true);
        const float startLength = CarStart.alive() ? CarStart->length() : 0.0f;
        // The delayed call holds the source and not the car, and checks it when it fires, as the
        // source may be gone by then.
        const vx::ObjectRef<Engine::AudioSource> source = _carEngineAudioSource;
        // Audio keeps real time: the engine starts when the starting sound is over, also in a pause.
        Engine::Tweens::DelayedCall(
            startLength, [source] { if (source.alive()) source->Play(); }, Engine::TweenClock::Unscaled);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
        _carEngineAudioSource = {};
    }
}

void KamikazeCar::FadeOutEngineSound() {
    if (!_carEngineAudioSource.alive()) return;
    // Emptying the member hands the source over to the fade: UpdateEntity can no longer set its
    // volume, and a second call returns at once.
    const vx::ObjectRef<Engine::AudioSource> source = std::exchange(_carEngineAudioSource, {});
    Engine::SceneObject* holder = source->gameObjectPtr();
    holder->SetParent(nullptr, true);
    auto tween = Engine::Tweens::To<float>(
        [source] { return source.alive() ? source->volume() : 0.0f; },
        [source](float volume) {
            if (source.alive()) source->SetVolume(volume);
        },
        0.0f, ENGINE_FADE_SECONDS, source);
    tween->SetClock(Engine::TweenClock::Unscaled);
    // With the holder detached from the car, nothing else here would remove it, so the end of the
    // fade does.
    tween->OnComplete([source] {
        if (source.alive()) Engine::Destroy(source->gameObjectPtr());
    });
}

void KamikazeCar::DeregisterBodies() {
    for (const auto& body : gameObjectPtr()->GetComponentsInChildren<Engine::Rigidbody2D>(true))
        PhysicWorld::DeregisterBody(body.get());
}

void KamikazeCar::Explode() {
    Engine::Debug::LogWarning("A KamikazeCar have been destroyed since it didn't complete on time", this);
    // Position and rotation are copied before the object is destroyed, because the effect is
    // played afterwards.
    const Engine::Vector2 at = _chassis.alive() ? _chassis->position() : Engine::Vector2();
    const float rotation = _chassis.alive() ? _chassis->rotation() : 0.0f;
    DeregisterBodies();
    Engine::Destroy(gameObjectPtr());
    if (SpecialEffectManager::IsCurrentlyInstanced())
        SpecialEffectManager::Play<DestructionParticleEffect>(Engine::Vector3(at.x, at.y, 0.0f), rotation, 1.0f);
    Stage::Singleton()->SetIsExtendedTerrainEnabled(false);
}

// The sound has to be detached before Destroy, or it would end abruptly with the car instead of
// fading.
void KamikazeCar::SetOutsideGameArea() {
    _isOutsideBounds = true;
    DeregisterBodies();
    FadeOutEngineSound();
    // The camera, which followed the car, goes back to the fortress it was driving at.
    if (Match::IsCurrentlyInstanced())
        Match::Singleton()->FrameCameraTake(CameraTake::AttackedFortressOnly, 1.0f, EnqueueingMode::ClearAndReplace);
    Stage::Singleton()->SetIsExtendedTerrainEnabled(false);
    Engine::Destroy(gameObjectPtr());
}

// Once _chassis is empty, UpdateEntity returns early, so a late step does not touch the released
// parts.
void KamikazeCar::ReleaseReferences() {
    ComponentBase::ReleaseReferences();
    Horn = {};
    CarStart = {};
    CarRunning = {};
    _chassis = {};
    _hoodHinge = {};
    _hoodLock = {};
    _smoke = {};
    _carEngineAudioSource = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::KamikazeCar);
