#pragma once
// Routines of one shape run side by side; it ends when all of them have ended, failing with the
// exceptions of those that failed (one raised as itself, several together) or giving whether all
// of them succeeded. It is a routine itself: add the routines, then start Execute, e.g.
//   auto parallel = vx::MakeObject<ParallelExecution<int, bool>>();
//   parallel->Add(load, 1, nullptr);
//   Async::Start(VX_BIND(parallel, &ParallelExecution<int, bool>::Execute), std::any(), callbacks);

#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Coroutine.h"
#include "runtime/routines/CoroutineMethod.h"
#include "runtime/routines/RoutineScheduler.h"
#include "runtime/routines/StepSequence.h"

#include "base/errors/AggregateException.h"
#include "base/errors/Exception.h"
#include "base/types/Delegate.h"
#include "base/types/Object.h"
#include "engine/core/Time.h"

#include <any>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils::Coroutines {

template <class TArg, class TRes>
class ParallelExecution : public vx::Object {
public:
    using TypedCallbacks = std::shared_ptr<Battlefield::GUI::Callbacks<TRes>>;

    // One routine of the group.
    class ParallelCoroutine {
    public:
        ParallelCoroutine(CoroutineMethod<TArg, TRes> method, TArg argument, TypedCallbacks callbacks)
            : Method(std::move(method)), Argument(std::move(argument)), Callbacks(std::move(callbacks)) {
            if (!Method) throw vx::ArgumentNullException("method");
        }

        // Started, and neither succeeded nor ended by an exception. A run that ended in any other
        // way (its handler failed without an exception) has ended too, so the group still ends.
        bool IsExecuting() const {
            if (!Coroutine || Coroutine->Exception() || CompletedSuccessfully) return false;
            const auto handle = Coroutine->CoroutineHandle();
            return handle.has_value() && RoutineScheduler::IsRunning(*handle);
        }

        CoroutineMethod<TArg, TRes> Method;
        TArg Argument;
        std::shared_ptr<Coroutines::Coroutine<TArg, TRes>> Coroutine;
        bool CompletedSuccessfully = false;
        TypedCallbacks Callbacks;
    };

    explicit ParallelExecution(float pollingInterval = 0.1f) : PollingInterval(pollingInterval) {}

    // A missing handler is replaced by one without handlers or link. Refused while the group runs.
    void Add(CoroutineMethod<TArg, TRes> coroutine, TArg argument, TypedCallbacks callbacks) {
        if (!coroutine) throw vx::ArgumentNullException("coroutine");
        if (IsExecuting())
            throw vx::InvalidOperationException("You cannot add further coroutines while Parallel Execution is in progress.");
        if (!callbacks) callbacks = std::make_shared<Battlefield::GUI::Callbacks<TRes>>();
        _coroutines.push_back(std::make_shared<ParallelCoroutine>(std::move(coroutine), std::move(argument),
                                                                  std::move(callbacks)));
    }

    bool IsExecuting() const {
        for (const auto& entry : _coroutines)
            if (entry->IsExecuting()) return true;
        return false;
    }

    // The routine body; both parameters are ignored: the framework that runs it reports to the
    // caller's handler from its result or its exception. The result is a bool: whether every
    // routine succeeded.
    StepSequence<TRes> Execute(std::any /*uselessParameter*/, TypedCallbacks /*callbacks*/) {
        // Every routine starts within this first step, before any wait.
        for (const auto& entry : _coroutines) {
            entry->CompletedSuccessfully = false;
            entry->Callbacks->AddSuccessHandler(CreateDelegate(entry));
            entry->Coroutine = std::make_shared<Coroutines::Coroutine<TArg, TRes>>(entry->Method, entry->Callbacks,
                                                                                  SchedulerSegment::FrameUpdate);
            entry->Coroutine->Start(entry->Argument);
        }
        // Checked every PollingInterval seconds of real time; the time scale does not slow it.
        while (IsExecuting()) {
            const double nextCheck = Engine::Time::realtimeSinceStartupAsDouble() + PollingInterval;
            while (Engine::Time::realtimeSinceStartupAsDouble() < nextCheck) co_yield NextStep{};
        }
        std::vector<std::exception_ptr> errors;
        for (const auto& entry : _coroutines)
            if (entry->Coroutine && entry->Coroutine->Exception()) errors.push_back(entry->Coroutine->Exception());
        if (!errors.empty()) vx::AggregateException::Throw(std::move(errors));

        bool allSucceeded = true;
        for (const auto& entry : _coroutines) allSucceeded = allSucceeded && entry->CompletedSuccessfully;
        co_yield allSucceeded;
    }

    // An action that records how the entry's routine ended.
    static vx::Delegate<void()> CreateDelegate(const std::shared_ptr<ParallelCoroutine>& coroutine) {
        return vx::Delegate<void()>([weak = std::weak_ptr<ParallelCoroutine>(coroutine)] {
            if (auto entry = weak.lock()) HandleTerminatedCoroutine(*entry);
        });
    }
    static void HandleTerminatedCoroutine(ParallelCoroutine& terminatedCoroutine) {
        terminatedCoroutine.CompletedSuccessfully =
            terminatedCoroutine.Coroutine != nullptr && terminatedCoroutine.Coroutine->Exception() == nullptr;
    }

    // Seconds of real time between two checks.
    float PollingInterval;

private:
    std::vector<std::shared_ptr<ParallelCoroutine>> _coroutines;
};

} // namespace Vexlings::Game::Utils::Coroutines
