#include "runtime/ScheduledActivities.h"

#include "runtime/InterfaceHooks.h"

#include "runtime/events/SafeInvoke.h"
#include "runtime/NumberExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"

#include <algorithm>

namespace Vexlings::Game::Utils {
namespace {

constexpr const char* kResponsible = "scheduled activities";

} // namespace

void ScheduledActivities::AddAction(std::int32_t framesDelay, Action action) {
    if (!action) throw vx::ArgumentNullException("action");
    HighestDelay = std::max(HighestDelay, framesDelay);
    // Counted from the start frame, not from now: an action added late may be due at once.
    const std::int32_t time = Started() ? _startingTime + framesDelay : framesDelay;
    _timedActions.push_back(ScheduledAction{std::move(action), time});
    _nextActivationTime = std::min(_nextActivationTime, time);
}

void ScheduledActivities::AddAction(float secondsDelay, Action action) {
    AddAction(ExtensionMethods::SecondsToFrames(secondsDelay), std::move(action));
}

void ScheduledActivities::Start() {
    if (Started()) {
        Engine::Debug::LogError("Scheduled activity is already started!");
        return;
    }
    _startingTime = SimulationHooks::WorldTime();
    if (_timedActions.empty()) {
        // The first Execute finds nothing and returns the schedule to not started.
        _nextActivationTime = _startingTime;
        return;
    }
    if (KeepPhysicsAwakeUntilFinished) SimulationHooks::EnsureWorldAwake(_nextActivationTime, kResponsible);
    for (auto& action : _timedActions) action.Time += _startingTime;
    _nextActivationTime += _startingTime;
}

void ScheduledActivities::Execute() {
    // Actions added before a start wait for it, however far the world's clock has gone.
    if (!Started()) return;
    const std::int32_t now = SimulationHooks::WorldTime();
    if (now < _nextActivationTime) return;
    _nextActivationTime = NOT_SET;
    // From the last added to the first: actions due at the same frame run newest first.
    for (std::size_t i = _timedActions.size(); i-- > 0;) {
        if (_timedActions[i].Time > now) {
            _nextActivationTime = std::min(_nextActivationTime, _timedActions[i].Time);
            continue;
        }
        const Action action = std::move(_timedActions[i].Action);
        _timedActions.erase(_timedActions.begin() + static_cast<std::ptrdiff_t>(i));
        try {
            ExtensionMethods::SafeInvokeEach(
                1, [&](std::size_t) { action(); },
                [&](std::size_t index) { return ExtensionMethods::SubscriberName(action.MethodName(), index); },
                action.MethodName(), false);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
    if (_timedActions.empty()) {
        _startingTime = NOT_SET;
        HighestDelay = 0;
    } else if (KeepPhysicsAwakeUntilFinished) {
        SimulationHooks::EnsureWorldAwake(_nextActivationTime - SimulationHooks::WorldTime(),
                                                    kResponsible);
    }
}

} // namespace Vexlings::Game::Utils
