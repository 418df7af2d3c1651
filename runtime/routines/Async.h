#pragma once
// The entry points through which the program starts routines and defers work: Start builds and
// starts a routine (optionally under a lock id), Call runs an action after a delay in a chosen loop
// phase, WaitForConditionToBeSatisfied runs an action once a condition holds. Static only.

#include "runtime/routines/Coroutine.h"
#include "runtime/ExecutionCycle.h"

#include "base/errors/SourceLocation.h"
#include "base/types/Delegate.h"
#include "base/types/Enum.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Vexlings::Game::Utils::Coroutines {

class Async {
public:
    using Action = vx::Delegate<void()>;
    template <class F>
    using ArgOf = typename RoutineMethodTraits<F>::Arg;
    template <class F>
    using ResultOf = typename RoutineMethodTraits<F>::Result;
    template <class F>
    using RoutineOf = std::shared_ptr<Coroutine<ArgOf<F>, ResultOf<F>>>;
    using PlainCallbacks = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;
    template <class F>
    using TypedCallbacksOf = std::shared_ptr<Battlefield::GUI::Callbacks<ResultOf<F>>>;

    // How Call counts its delay.
    VX_ENUM_IN_CLASS(AsyncTimeMode, std::uint8_t,
                     (ScaledTime, 0),     // seconds of game time
                     (UnscaledTime, 1),   // real seconds, converted with the time scale of the call
                     (ScaledFrames, 2),   // seconds, converted to fixed steps
                     (UnscaledFrames, 3)) // real seconds, converted with the time scale, then to fixed steps

    static constexpr float kDefaultLockWaitTime = 30.0f;

    Async() = delete;

    // The routine gets a new handler linked to nothing, so that its failure reaches the default
    // error display.
    template <RoutineMethod F>
    static RoutineOf<F> Start(F&& coroutine, ArgOf<F> argument,
                              SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate) {
        return Launch<F>(std::forward<F>(coroutine), std::move(argument), std::make_shared<typename TypedCallbacksOf<F>::element_type>(),
                         executionCycle);
    }
    // The routine reports to `callbacks` itself; without one its failure is only logged.
    template <RoutineMethod F>
    static RoutineOf<F> Start(F&& coroutine, ArgOf<F> argument, TypedCallbacksOf<F> callbacks,
                              SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate) {
        return Launch<F>(std::forward<F>(coroutine), std::move(argument), std::move(callbacks), executionCycle);
    }
    // A routine without argument or result; it gets a new handler linked to `callbacks`.
    template <RoutineMethod F>
        requires(std::is_same_v<ArgOf<F>, EmptyArgument> && std::is_same_v<ResultOf<F>, EmptyArgument>)
    static RoutineOf<F> Start(F&& coroutine, PlainCallbacks callbacks = nullptr,
                              SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate) {
        return Launch<F>(std::forward<F>(coroutine), EmptyArgument::Empty, Wrap<F>(callbacks), executionCycle);
    }
    // The routine gets a new handler linked to `callbacks`, which hears of start, plain success,
    // failure and progress.
    template <RoutineMethod F>
    static RoutineOf<F> Start(F&& coroutine, ArgOf<F> argument, PlainCallbacks callbacks,
                              SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate) {
        return Launch<F>(std::forward<F>(coroutine), std::move(argument), Wrap<F>(callbacks), executionCycle);
    }
    // Under a lock: routines sharing `lockID` run one after another; this one waits at most
    // `waitTime` seconds of real time for its turn.
    template <RoutineMethod F>
    static RoutineOf<F> Start(F&& coroutine, ArgOf<F> argument, TypedCallbacksOf<F> callbacks, std::string lockID,
                              float waitTime = kDefaultLockWaitTime,
                              SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate) {
        return LaunchLocked<F>(std::forward<F>(coroutine), std::move(argument), std::move(callbacks), std::move(lockID),
                               waitTime, executionCycle);
    }
    template <RoutineMethod F>
    static RoutineOf<F> Start(F&& coroutine, ArgOf<F> argument, PlainCallbacks callbacks, std::string lockID,
                              float waitTime = kDefaultLockWaitTime,
                              SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate) {
        return LaunchLocked<F>(std::forward<F>(coroutine), std::move(argument), Wrap<F>(callbacks), std::move(lockID),
                               waitTime, executionCycle);
    }
    template <RoutineMethod F>
    static RoutineOf<F> Start(F&& coroutine, ArgOf<F> argument, std::string lockID,
                              float waitTime = kDefaultLockWaitTime,
                              SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate) {
        return LaunchLocked<F>(std::forward<F>(coroutine), std::move(argument),
                               std::make_shared<typename TypedCallbacksOf<F>::element_type>(), std::move(lockID),
                               waitTime, executionCycle);
    }

    // Runs `action` after `delay` in the loop phase `executionCycle` on the main thread. With no
    // delay, made on the main thread during that phase, it runs inside this call (its failure
    // reaches the caller); otherwise it is queued, also when made on another thread, so that game
    // code never runs on a worker. `ensureMainThread` is kept for the callers that ask for it.
    static void Call(float delay, Action action, AsyncTimeMode timeMode = AsyncTimeMode::UnscaledTime,
                     ExecutionCycle executionCycle = ExecutionCycle::Update, bool ensureMainThread = false,
                     vx::SourceLocation caller = vx::SourceLocation::current());
    // The same with a parameter, taken as it is at the time of the call.
    template <class T>
    static void Call(float delay, std::type_identity_t<std::function<void(T)>> action, AsyncTimeMode timeMode, T param,
                     ExecutionCycle executionCycle = ExecutionCycle::Update,
                     vx::SourceLocation caller = vx::SourceLocation::current()) {
        Action bound;
        if (action) bound = Action([action = std::move(action), param = std::move(param)] { action(param); });
        Call(delay, std::move(bound), timeMode, executionCycle, false, caller);
    }

    // Runs `action` once `conditionToWaitFor` holds, testing it once per frame update (at once when
    // called during the frame-update phase). An exception of the condition goes to the default
    // error display and `action` does not run.
    static void WaitForConditionToBeSatisfied(std::function<bool()> conditionToWaitFor, Action action);

private:
    template <class F>
    static TypedCallbacksOf<F> Wrap(const PlainCallbacks& callbacks) {
        return CallbacksExtensions::WrapNew<ResultOf<F>>(callbacks);
    }

    template <class F>
    static RoutineOf<F> Launch(F&& coroutine, ArgOf<F> argument, TypedCallbacksOf<F> callbacks,
                               SchedulerSegment executionCycle) {
        auto routine = std::make_shared<Coroutine<ArgOf<F>, ResultOf<F>>>(
            CoroutineMethod<ArgOf<F>, ResultOf<F>>(std::forward<F>(coroutine)), std::move(callbacks), executionCycle);
        routine->Start(std::move(argument));
        return routine;
    }

    template <class F>
    static RoutineOf<F> LaunchLocked(F&& coroutine, ArgOf<F> argument, TypedCallbacksOf<F> callbacks,
                                     std::string lockID, float waitTime, SchedulerSegment executionCycle) {
        auto routine = std::make_shared<Coroutine<ArgOf<F>, ResultOf<F>>>(
            CoroutineMethod<ArgOf<F>, ResultOf<F>>(std::forward<F>(coroutine)), std::move(lockID), std::move(callbacks),
            waitTime, executionCycle);
        routine->Start(std::move(argument));
        return routine;
    }

    static StepSequence<EmptyArgument> WaitForConditionToBeSatisfied(
        std::function<bool()> conditionToWaitFor, std::shared_ptr<Battlefield::GUI::Callbacks<EmptyArgument>> callbacks);
};

} // namespace Vexlings::Game::Utils::Coroutines
