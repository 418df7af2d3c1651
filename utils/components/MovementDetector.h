#pragma once
// Tells whether a dropped object is moving in the battle's physics simulation: polled once per
// physics step, it looks at the object's bodies every few steps, keeps the physics world awake while
// it watches, and reports the start of motion at once and its end after several still checks.

#include "runtime/FixedStepPeriodicOperation.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Rigidbody2D;
class SceneObject;
} // namespace Engine

namespace Assets::Vexlings::Scripts::Utils {

class MovementDetector {
public:
    using ObjectRef = vx::ObjectRef<Engine::SceneObject>;

    // Still checks needed before a stop is reported.
    static constexpr std::int32_t FRAMES_TO_CONSIDER_STILL = 6;

    // Takes every 2D body of the object's tree, inactive ones included, once and for all; the bodies
    // are looked at on every (pollingInterval + 1)-th call of Check. ArgumentNullException
    // "gameObject" for a missing object.
    explicit MovementDetector(Engine::SceneObject* gameObject, std::int32_t pollingInterval = 10);

    // Whether the object counts as moving; call once per physics step (fixed-step phases only).
    bool Check();

    // Raised with the watched object when motion is found, and when it is found at rest (or gone).
    vx::Event<ObjectRef> StartedMoving;
    vx::Event<ObjectRef> StoppedMoving;

private:
    ::Vexlings::Game::Utils::FixedStepPeriodicOperation _periodicCheck;
    std::vector<vx::ObjectRef<Engine::Rigidbody2D>> _bodies;
    std::int32_t _framesSinceStop = 0;
    bool _isMoving = false;
    ObjectRef _monitoredGameObject;
};

} // namespace Assets::Vexlings::Scripts::Utils
