#pragma once
// The shaking of one damageable body, driven by the behaviour that owns it (a vibrating block or
// projectile) once per processed physics step: it waits, then pushes the body with impulses whose
// direction turns about half a turn each time, then destroys the body. Its clock is the physics
// world's awake frames and its directions come from the match's generator.

#include "runtime/FixedStepPeriodicOperation.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace Engine {
class AudioClip;
class Rigidbody2D;
} // namespace Engine

namespace Vexlings::Game::Battlefield::Core {

class DamageableEntity;

class VibratingAction {
public:
    // ArgumentNullException "damageableEntity" without an entity. The entity must be running (its
    // total mass is read).
    VibratingAction(DamageableEntity* damageableEntity, float intensity, float timeBeforeActivating, float duration,
                    vx::ObjectRef<Engine::AudioClip> sound);

    // One physics step of the vibration.
    void UpdateEntity();

    std::int32_t StartTime() const noexcept { return _startTime; }
    std::int32_t EndTime() const noexcept { return _endTime; }
    bool HasEnded() const noexcept { return _ended; }

    // Raised once, when the vibration has destroyed its entity.
    vx::Event<> VibrationEnded;

private:
    float _intensity;
    float _duration;
    vx::ObjectRef<Engine::AudioClip> _sound;
    vx::ObjectRef<Engine::Rigidbody2D> _body;
    std::optional<Utils::FixedStepPeriodicOperation> _impulsePeriod;
    std::int32_t _startTime;
    std::int32_t _endTime = std::numeric_limits<std::int32_t>::max();
    float _previousImpulseAngle = 0.0f;
    vx::ObjectRef<DamageableEntity> _damageableEntity;
    float _initialMass;
    bool _ended = false;
};

} // namespace Vexlings::Game::Battlefield::Core
