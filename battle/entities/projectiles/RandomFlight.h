#pragma once
// A firework rocket's flight: the projectile drives itself by its own thrust along a direction that
// turns at random (match draws, at a fixed step interval) for a fixed time, then burns out and is
// destroyed. Gravity is held off until the flight begins. Times are the physics world's running
// time, so both devices fly the same rocket alike.

#include "battle/entities/projectiles/BaseProjectileBehaviour.h"
#include "runtime/FixedStepPeriodicOperation.h"
#include "utils/geometry/MinMaxRange.h"

#include "engine/core/math/Vector2.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class AudioClip;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
} // namespace Engine

namespace Vexlings::Game::Utils {
class SoundLimiter;
}

namespace Vexlings::Game::Battlefield::Core {

class RandomizedTint;

class RandomFlight final : public Engine::ComponentBase<RandomFlight, BaseProjectileBehaviour> {
public:
    RandomFlight() = default;

    // The body driven; the first one among the object's descendants when none is given.
    vx::ObjectRef<Engine::Rigidbody2D> _body;
    // Where the thrust pushes, in the rocket's own space.
    Engine::Vector2 _forceApplicationPoint;
    float _appliedForce = 1.0f;
    float _maxDeviationPerChange = 15.0f;
    // Physics frames between two turns.
    int _changeDirectionInterval = 10;
    float _initialDelay = 0.0f;
    float _duration = 3.0f;
    // The thrust's factor by the share of the flight gone.
    Utils::MinMaxRange _forceOverTime{0.0f, 1.0f, 1.0f, 1.0f};

    vx::ObjectRef<Engine::AudioClip> _initSoundEffect;
    vx::ObjectRef<Engine::AudioClip> _startingSoundEffect;
    vx::ObjectRef<Engine::ParticleSystem> _startOfFlightParticleEffect;
    vx::ObjectRef<Engine::ParticleSystem> _endOfFlightParticleEffect;
    vx::ObjectRef<Engine::AudioClip> _endOfFlightSoundEffect;
    float _destructionAnimationDuration = 0.4f;
    vx::ObjectRef<Engine::SpriteRenderer> _spriteDeformedOnDestruction;
    vx::ObjectRef<RandomizedTint> _randomizedTint;

    // Set by the launcher; shared by the rockets counted together.
    Utils::SoundLimiter* SoundLimiter = nullptr;

    template <class V>
    static void Fields(V& v) {
        BaseProjectileBehaviour::Fields(v);
        v.Link("Body", &RandomFlight::_body);
        v.Value("AppliedForce", &RandomFlight::_appliedForce);
        v.Value("ForceApplicationPoint", &RandomFlight::_forceApplicationPoint);
        v.Value("MaxDeviationPerChange", &RandomFlight::_maxDeviationPerChange);
        v.Value("ChangeDirectionInterval", &RandomFlight::_changeDirectionInterval);
        v.Value("InitialDelay", &RandomFlight::_initialDelay);
        v.Value("Duration", &RandomFlight::_duration);
        v.Kept("ForceOverTime", &RandomFlight::_forceOverTime);
        v.Value("DestructionAnimationDuration", &RandomFlight::_destructionAnimationDuration);
        v.Asset("InitSoundEffect", &RandomFlight::_initSoundEffect);
        v.Asset("StartingSoundEffect", &RandomFlight::_startingSoundEffect);
        v.Asset("EndOfFlightSoundEffect", &RandomFlight::_endOfFlightSoundEffect);
        v.Link("StartOfFlightParticleEffect", &RandomFlight::_startOfFlightParticleEffect);
        v.Link("EndOfFlightParticleEffect", &RandomFlight::_endOfFlightParticleEffect);
        v.Link("SpriteDeformedOnDestruction", &RandomFlight::_spriteDeformedOnDestruction);
        v.Link("RandomizedTint", &RandomFlight::_randomizedTint);
        v.Kept("SoundLimiter", &RandomFlight::SoundLimiter);
        // A copy of a rocket in flight keeps its heading.
        v.Kept("CurrentDirection", &RandomFlight::_currentDirection);
    }

    bool RequiresPhysicWorldUpdateProcessing() const override { return true; }
    bool UpdateEntity() override;

    void SetInitialDelay(float initialDelay);
    void SetCurrentDirection(float angle);
    void DarkenTrail(RandomizedTint* randomizedTint);
    void PlaySfx(const vx::ObjectRef<Engine::AudioClip>& sound);
    // Starts the end animation once the flight is in its last moments.
    void CheckForDestructionAnimation();

    float CurrentDirection() const noexcept { return _currentDirection; }
    float StartTime() const noexcept { return _startTime; }
    float EndTime() const noexcept { return _endTime; }
    bool Started() const noexcept { return _started; }
    bool DestructionAnimationShown() const noexcept { return _destructionAnimationShown; }

    void ReleaseReferences() override;

protected:
    virtual void OnFlightStarted();
    virtual void OnFlightEnded();
    void Initialize() override;
    bool OnBeforeDestroyed() override;

private:
    void BeginFlight();
    void Turn();
    void Thrust(float now);

    float _currentDirection = 0.0f;
    Utils::FixedStepPeriodicOperation _directionChangeTimer{10};
    float _startTime = 0.0f;
    float _endTime = 0.0f;
    bool _started = false;
    bool _destructionAnimationShown = false;
    float _gravityScale = 1.0f;
};

} // namespace Vexlings::Game::Battlefield::Core
