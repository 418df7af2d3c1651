#pragma once
// One-off actions run at given physics frames after a start frame, polled by the owner once per
// fixed step. Counted in frames of the physics world, never in clock time, so both devices of a
// match run them on the same step; until the last one has run it keeps the physics world awake.

#include "base/types/Delegate.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Vexlings::Game::Utils {

class ScheduledActivities {
public:
    using Action = vx::Delegate<void()>;

    class ScheduledAction {
    public:
        vx::Delegate<void()> Action;
        // The delay in frames while the schedule is not started, the absolute physics frame once it is.
        std::int32_t Time;
    };

    static constexpr std::int32_t NOT_SET = std::numeric_limits<std::int32_t>::max();

    ScheduledActivities() = default;

    void AddAction(std::int32_t framesDelay, Action action);
    // The delay in seconds of physics frames (floor(seconds / 0.025)).
    void AddAction(float secondsDelay, Action action);
    // Starts counting at the physics world's current frame. Inside the fixed step only.
    void Start();
    // Runs the actions whose frame has come; called once per fixed step by the owner.
    void Execute();

    bool Started() const noexcept { return _startingTime != NOT_SET; }
    bool HasActions() const noexcept { return !_timedActions.empty(); }

    // Keep the physics world awake until every action has run.
    bool KeepPhysicsAwakeUntilFinished = true;
    // The largest frame delay added since the schedule last emptied.
    std::int32_t HighestDelay = 0;

private:
    std::vector<ScheduledAction> _timedActions;
    std::int32_t _nextActivationTime = NOT_SET;
    std::int32_t _startingTime = NOT_SET;
};

} // namespace Vexlings::Game::Utils
