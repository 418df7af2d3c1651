#include "utils/components/MovementDetector.h"
#include "runtime/InterfaceHooks.h"

#include "runtime/events/SafeInvoke.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace Assets::Vexlings::Scripts::Utils {

namespace {

// The state has changed before the handlers hear of it: a failing handler is logged by the safe
// invocation and goes no further, so it neither undoes the change nor makes the event come again
// at every later check.
void Raise(const vx::Event<vx::ObjectRef<Engine::SceneObject>>& movementEvent,
           const vx::ObjectRef<Engine::SceneObject>& monitoredObject) {
    try {
        ::Vexlings::Game::Utils::ExtensionMethods::SafeInvoke(movementEvent, monitoredObject, false);
    } catch (...) {
        // Each failure was logged on its own.
    }
}

} // namespace

MovementDetector::MovementDetector(Engine::SceneObject* gameObject, std::int32_t pollingInterval)
    : _periodicCheck(pollingInterval, 0) {
    if (vx::IsNullOrFakeNull(gameObject)) throw vx::ArgumentNullException("gameObject");
    _monitoredGameObject = ObjectRef(gameObject);
    _bodies = gameObject->GetComponentsInChildren<Engine::Rigidbody2D>(true);
}

bool MovementDetector::Check() {

    // A watched object that is gone stops at once, without waiting for the next check.
    if (!_monitoredGameObject.alive() && _isMoving) {
        _isMoving = false;
        Raise(StoppedMoving, _monitoredGameObject);
        return false;
    }
    if (!_periodicCheck.IsTimeToExecute()) return _isMoving;

    const bool moving = std::any_of(_bodies.begin(), _bodies.end(),
                                    [](const auto& body) { return !::Vexlings::Game::Utils::SimulationHooks::IsBodySupposedToSleep(body.get()); });
    // Done on every check, moving or not, so that the world cannot fall asleep before the next one.
    ::Vexlings::Game::Utils::SimulationHooks::EnsureWorldAwake(_periodicCheck.Period, "movement detector - " + _monitoredGameObject->name());

    if (moving == _isMoving) return moving;
    if (moving) {
        _framesSinceStop = 0;
        _isMoving = true;
        Raise(StartedMoving, _monitoredGameObject);
        return true;
    }
    // The count is reset only when motion is reported, so the stop comes at the sixth still check
    // since the last reported start, whether or not those checks were consecutive.
    if (++_framesSinceStop < FRAMES_TO_CONSIDER_STILL) return true;
    _isMoving = false;
    Raise(StoppedMoving, _monitoredGameObject);
    return false;
}

} // namespace Assets::Vexlings::Scripts::Utils
