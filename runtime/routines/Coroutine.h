#pragma once
// The unit of asynchronous work: one routine (a method taking an argument and a typed completion
// handler and returning a step sequence) run by the routine scheduler in one segment. It tells the
// handler of the start, interprets what the body yields (one-step waits, other routines, nested
// sequences, engine operations, results), keeps the last result, ends in success or in a failure
// of its handler, and can make routines that share a lock id run one after another.
// Objects live in std::shared_ptr (Start needs it); the scheduler keeps a running one alive.
// Main thread only.
//
// Ownership runs one way. A run belongs to an owner and stops when the owner is destroyed (the
// scheduler ends it; no handler hears of it): the object given to StartFor, else the object the
// routine's method is bound to (VX_BIND), else nobody, and then it runs to its end. Routines the
// body yields run for the same owner. The routine object holds its method and handlers, never its
// owner: the owner may hold the routine object (a status machine keeps its routines) without a
// cycle. A closure handed to a routine refers to scene objects through vx::ObjectRef and checks
// alive() before use, and holds nothing that holds the routine back.

#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/CoroutineMethod.h"
#include "runtime/exceptions/EmptyArgument.h"
#include "runtime/ExecutionCycle.h"
#include "runtime/routines/ICoroutine.h"
#include "runtime/routines/LockQueue.h"
#include "runtime/routines/RoutineScheduler.h"
#include "runtime/routines/SchedulerSegment.h"
#include "runtime/routines/StepSequence.h"

#include "base/errors/Exception.h"

#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Vexlings::Game::Utils::Coroutines {

namespace coroutine_detail {

using PlainHandler = std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>>;

// The scheduler segment of the hub's current loop phase.
SchedulerSegment CurrentSegment();
bool IsApplicationPaused();
// Real time of the engine clock, in seconds; it keeps running while game time is paused.
double UnscaledNow();

// The failure of a run reaches the typed handler, else the plain one, else the log.
void ReportFailure(const std::exception_ptr& exception, const PlainHandler& callbacks,
                   const PlainHandler& genericCallbacks) noexcept;
// The error of a lock wait that timed out after `waited` seconds; it is logged.
std::exception_ptr LockTimeoutError(const std::string& lockID, double waited);
// The error of a routine that may not wait and finds its lock taken; it is logged.
std::exception_ptr LockBusyError(const std::string& lockID);
// A lock error (already logged) fails the typed handler, else the plain one.
void ReportLockFailure(const std::exception_ptr& exception, const PlainHandler& callbacks,
                       const PlainHandler& genericCallbacks) noexcept;

// The sequence of a nested routine: advances `enumerator` and passes each of its values on.
StepSequence<EmptyArgument> WrapGenericEnumerator(std::shared_ptr<IStepSequence> enumerator,
                                                  std::shared_ptr<Battlefield::GUI::Callbacks<EmptyArgument>> callbacks);

// A place in a lock's queue, left when the run ends however it ends (also when the scheduler
// drops the run at shutdown).
class LockHold {
public:
    LockHold() = default;
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;
    ~LockHold() { Release(); }

    void Take(const std::string& lockID, const IStepSequence* sequence) {
        LockQueue::Add(lockID, sequence);
        _lockID = lockID;
        _sequence = sequence;
    }
    void Release() noexcept {
        if (_sequence == nullptr) return;
        LockQueue::Remove(_lockID, std::exchange(_sequence, nullptr));
    }

private:
    std::string _lockID;
    const IStepSequence* _sequence = nullptr;
};

} // namespace coroutine_detail

template <class TArg, class TRes>
class Coroutine final : public ICoroutine<TArg>, public std::enable_shared_from_this<Coroutine<TArg, TRes>> {
public:
    using TypedCallbacks = std::shared_ptr<Battlefield::GUI::Callbacks<TRes>>;
    using GenericCallbacks = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;

    static constexpr float kWaitForever = std::numeric_limits<float>::infinity();

    Coroutine(CoroutineMethod<TArg, TRes> coroutineToExecute, TypedCallbacks callbacks,
              SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate)
        : _callbacks(std::move(callbacks)), _coroutineToExecute(std::move(coroutineToExecute)),
          _executionCycle(executionCycle) {
        if (!_coroutineToExecute) throw vx::ArgumentNullException("coroutineToExecute");
    }
    Coroutine(CoroutineMethod<TArg, TRes> coroutineToExecute, std::string lockID, TypedCallbacks callbacks,
              float waitTime = kWaitForever, SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate)
        : Coroutine(std::move(coroutineToExecute), std::move(callbacks), executionCycle) {
        SetLock(std::move(lockID), waitTime);
    }
    Coroutine(CoroutineMethodWithGenericCallbacks<TArg, TRes> coroutineToExecute, GenericCallbacks callbacks,
              SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate)
        : _genericCallbacks(std::move(callbacks)),
          _coroutineToExecuteWithGenericCallbacks(std::move(coroutineToExecute)), _executionCycle(executionCycle) {
        if (!_coroutineToExecuteWithGenericCallbacks) throw vx::ArgumentNullException("coroutineToExecute");
    }
    Coroutine(CoroutineMethodWithGenericCallbacks<TArg, TRes> coroutineToExecute, std::string lockID,
              GenericCallbacks callbacks, float waitTime = kWaitForever,
              SchedulerSegment executionCycle = SchedulerSegment::FrameUpdate)
        : Coroutine(std::move(coroutineToExecute), std::move(callbacks), executionCycle) {
        SetLock(std::move(lockID), waitTime);
    }

    // Tells the handlers of the start and starts a new run with `arg` in the routine's segment;
    // in that segment's own loop phase the body runs up to its first yield before this returns.
    // May be called again: each call is a new run whose handle replaces the old one.
    void Start(TArg arg) override { StartFor({}, std::move(arg)); }
    // The same for `owner`; without one, for the object the method is bound to, if any.
    void StartFor(vx::ObjectRef<vx::Object> owner, TArg arg) override {
        if (!owner.has_value())
            owner = _coroutineToExecute ? _coroutineToExecute.Target() : _coroutineToExecuteWithGenericCallbacks.Target();
        CallbacksExtensions::Start(_callbacks, true);
        CallbacksExtensions::Start(_genericCallbacks, true);
        auto routine = std::make_unique<StepSequence<>>(InternalRoutine(this->shared_from_this(), owner, std::move(arg)));
        _coroutineHandle = RoutineScheduler::StartSequence(_executionCycle, std::move(routine), std::move(owner));
    }

    // The last result so far; throws the error that ended the routine (the same object each time).
    TRes Result() const {
        if (_exception) std::rethrow_exception(_exception);
        return _returnVal;
    }
    std::exception_ptr Exception() const noexcept { return _exception; }
    std::optional<SchedulerHandle> CoroutineHandle() const override { return _coroutineHandle; }
    // The segment the routine runs in (a scheduler segment, not a loop phase).
    SchedulerSegment ExecutionCycle() const noexcept { return _executionCycle; }

    std::string GetCallerMethodDescription(bool /*extended*/) const override {
        return "Caller method description is only available in debug mode";
    }

private:
    void SetLock(std::string lockID, float waitTime) {
        _lockID = std::move(lockID);
        _lockable = true;
        _waitTime = waitTime;
    }

    // A frame-update routine started while the application is paused in the background begins at
    // once: frame updates may not come soon.
    bool ShouldSkipInitialWaitDespiteSegmentMismatch() const {
        return _executionCycle == SchedulerSegment::FrameUpdate && coroutine_detail::IsApplicationPaused();
    }

    static StepSequence<> InternalRoutine(std::shared_ptr<Coroutine> self, vx::ObjectRef<vx::Object> owner, TArg arg);

    TRes _returnVal{};
    std::exception_ptr _exception;
    std::string _lockID;
    float _waitTime = 0.0f; // seconds of real time
    TypedCallbacks _callbacks;
    GenericCallbacks _genericCallbacks;
    bool _lockable = false;
    CoroutineMethod<TArg, TRes> _coroutineToExecute;
    CoroutineMethodWithGenericCallbacks<TArg, TRes> _coroutineToExecuteWithGenericCallbacks;
    std::optional<SchedulerHandle> _coroutineHandle;
    SchedulerSegment _executionCycle;
};

// The step loop the scheduler runs for one run of the routine.
template <class TArg, class TRes>
StepSequence<> Coroutine<TArg, TRes>::InternalRoutine(std::shared_ptr<Coroutine> self, vx::ObjectRef<vx::Object> owner,
                                                      TArg arg) {
    // Started from another loop phase, the body begins in its own segment.
    if (self->_executionCycle != coroutine_detail::CurrentSegment() &&
        !self->ShouldSkipInitialWaitDespiteSegmentMismatch())
        co_yield NextStep{};

    StepSequence<TRes> sequence = self->_coroutineToExecute
                                      ? self->_coroutineToExecute(std::move(arg), self->_callbacks)
                                      : self->_coroutineToExecuteWithGenericCallbacks(std::move(arg), self->_genericCallbacks);

    coroutine_detail::LockHold hold;
    if (self->_lockable) {
        if (!LockQueue::Contains(self->_lockID)) {
            hold.Take(self->_lockID, &sequence);
        } else if (self->_waitTime == 0.0f) {
            // A routine that may not wait fails rather than vanishing without a word.
            self->_exception = coroutine_detail::LockBusyError(self->_lockID);
            coroutine_detail::ReportLockFailure(self->_exception, self->_callbacks, self->_genericCallbacks);
            co_return;
        } else {
            // One clock decides, and the body only ever runs while this run holds the lock.
            const double startTime = coroutine_detail::UnscaledNow();
            double waited = 0.0;
            hold.Take(self->_lockID, &sequence);
            while (!LockQueue::First(self->_lockID, &sequence)) {
                waited = coroutine_detail::UnscaledNow() - startTime;
                if (waited >= self->_waitTime) break;
                co_yield NextStep{};
            }
            if (!LockQueue::First(self->_lockID, &sequence)) {
                hold.Release();
                self->_exception = coroutine_detail::LockTimeoutError(self->_lockID, waited);
                coroutine_detail::ReportLockFailure(self->_exception, self->_callbacks, self->_genericCallbacks);
                co_return;
            }
        }
    }

    for (;;) {
        StepValue value;
        std::shared_ptr<Coroutine<std::shared_ptr<IStepSequence>, EmptyArgument>> nested;
        std::exception_ptr failure;
        try {
            if (!sequence.MoveNext()) {
                hold.Release();
                CallbacksExtensions::SucceedWithResult<TRes>(self->_callbacks, self->_returnVal);
                CallbacksExtensions::Succeed(self->_genericCallbacks);
                co_return;
            }
            value = sequence.Current();
            if (value.kind == StepValue::Kind::Result) {
                self->_returnVal = sequence.TakeResult();
            } else if (value.kind == StepValue::Kind::Nested) {
                // Run as a routine of its own, without a handler, in this routine's segment.
                nested = std::make_shared<Coroutine<std::shared_ptr<IStepSequence>, EmptyArgument>>(
                    CoroutineMethod<std::shared_ptr<IStepSequence>, EmptyArgument>(&coroutine_detail::WrapGenericEnumerator),
                    typename Coroutine<std::shared_ptr<IStepSequence>, EmptyArgument>::TypedCallbacks(),
                    self->_executionCycle);
                nested->StartFor(owner, std::move(value.nested));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            hold.Release();
            self->_exception = failure;
            coroutine_detail::ReportFailure(failure, self->_callbacks, self->_genericCallbacks);
            co_return;
        }

        switch (value.kind) {
        case StepValue::Kind::Handle: co_yield value.handle; break;
        case StepValue::Kind::AsyncOperation: co_yield value.operation; break;
        case StepValue::Kind::Nested:
            if (const auto handle = nested->CoroutineHandle(); handle.has_value()) co_yield *handle;
            // A failure of the nested sequence is a failure of this body at its yield.
            if (const auto error = nested->Exception()) sequence.ResumeWithError(error);
            break;
        default: co_yield NextStep{}; break;
        }
    }
}

} // namespace Vexlings::Game::Utils::Coroutines
