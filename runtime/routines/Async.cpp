/*
 * Runs an action inside the call or queues it with ExecutionFlow, and starts a routine that waits
 * for a condition.
 */
#include "runtime/routines/Async.h"

#include "runtime/ExecutionFlow.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/NumberExtensions.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::Utils::Coroutines {

void Async::Call(float delay, Action action, AsyncTimeMode timeMode, ExecutionCycle executionCycle,
                 bool /*ensureMainThread*/, vx::SourceLocation caller) {
    // Checked before anything is queued, so that the caller gets the exception and not a later
    // loop phase.
    if (!action) throw vx::ArgumentNullException("action");
    // Game code runs on the main thread only: from any other thread the action is queued, even
    // when the main thread happens to be in the named phase.
    // The phase is the main thread's: it is only read there.
    if (delay <= 0.0f && ExecutionFlow::IsOnMainThreadNow() && executionCycle == ExecutionFlow::CurrentCycle()) {
        const std::string name = action.MethodName().empty() ? std::string("action") : action.MethodName();
        ExtensionMethods::SafeInvokeEach(
            1, [&](std::size_t) { action(); }, [&](std::size_t) { return name; }, name, false);
        return;
    }
    switch (timeMode) {
    case AsyncTimeMode::UnscaledTime:
        // The time scale is read once, here: 2 real seconds at scale 0.5 become 1 second of game
        // time, and a later change of scale does not alter that.
        delay *= ExecutionFlow::CurrentTimeScale();
        [[fallthrough]];
    case AsyncTimeMode::ScaledTime: ExecutionFlow::CallDuring(executionCycle, std::move(action), delay, caller); break;
    case AsyncTimeMode::UnscaledFrames:
        delay *= ExecutionFlow::CurrentTimeScale();
        [[fallthrough]];
    case AsyncTimeMode::ScaledFrames:
        // The delay is still in seconds up to here; it becomes a frame count only after any
        // scaling.
        ExecutionFlow::CallAfterFrames(executionCycle, std::move(action), ExtensionMethods::SecondsToFrames(delay),
                                       caller);
        break;
    }
}

void Async::WaitForConditionToBeSatisfied(std::function<bool()> conditionToWaitFor, Action action) {
    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<void>>(std::move(action));
    // The method name is overloaded, so the lambda's handler type selects the overload that
    // returns a step sequence. The action sits in `callbacks`, which hears of the routine's
    // success.
    Start(
        [](std::function<bool()> condition, std::shared_ptr<Battlefield::GUI::Callbacks<EmptyArgument>> handler) {
            return WaitForConditionToBeSatisfied(std::move(condition), std::move(handler));
        },
        std::move(conditionToWaitFor), callbacks, SchedulerSegment::FrameUpdate);
}

// The condition is tested before the first yield, so one that already holds costs no extra step.
// The handler stays unused because Coroutine reports success when the sequence ends.
StepSequence<EmptyArgument> Async::WaitForConditionToBeSatisfied(
    std::function<bool()> conditionToWaitFor, std::shared_ptr<Battlefield::GUI::Callbacks<EmptyArgument>>) {
    while (!conditionToWaitFor()) co_yield NextStep{};
}

} // namespace Vexlings::Game::Utils::Coroutines
