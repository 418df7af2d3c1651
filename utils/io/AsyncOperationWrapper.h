#pragma once
// Base of every background operation: one piece of work run on a thread-pool worker, whose outcome
// the main thread collects through a waiting routine (RunAsync) or by yielding it from a routine.

// Operations live in std::shared_ptr: the queued work keeps its operation alive until it has run,
// so a caller may also start one and forget it.

#include "runtime/routines/Async.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Coroutine.h"
#include "runtime/exceptions/EmptyArgument.h"
#include "runtime/routines/ICoroutine.h"
#include "runtime/routines/StepSequence.h"

#include "base/errors/Exception.h"

#include <atomic>
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Assets::Vexlings::Scripts::Utils {

namespace async_operation_detail {

bool IsApplicationShuttingDown() noexcept;
// Queues one work item on the shared thread pool; false when the pool no longer takes work.
bool QueueOnThreadPool(std::function<void()> work);
// Drops the reference on the main thread, so that an operation (and the routine and handlers it
// holds) is never destroyed on a worker.
void ReleaseOnMainThread(std::shared_ptr<void> object);
// The failure of an operation that can no longer start because the application is shutting down.
std::exception_ptr NotStartedError();
void LogException(const std::exception_ptr& exception);
// On the main thread, before a result is taken: what the workers left for the main thread to apply
// to shared objects (players read in JSON replies are merged into the kept ones) is applied, so the
// result's reader sees them up to date.
void TakeOverWorkersChanges();

// A value that tests as false (a null pointer, an empty optional) is missing.
template <class T>
bool IsMissing(const T& value) {
    if constexpr (std::constructible_from<bool, const T&>) return !static_cast<bool>(value);
    else return false;
}

} // namespace async_operation_detail

template <class TInput, class TOutput>
class AsyncOperationWrapper : public ::Vexlings::Game::Utils::Coroutines::ICoroutine<>,
                              public std::enable_shared_from_this<AsyncOperationWrapper<TInput, TOutput>> {
public:
    using ResultCallbacks = std::shared_ptr<::Vexlings::Game::Battlefield::GUI::Callbacks<TOutput>>;

    AsyncOperationWrapper(const AsyncOperationWrapper&) = delete;
    AsyncOperationWrapper& operator=(const AsyncOperationWrapper&) = delete;
    ~AsyncOperationWrapper() override = default;

    // Queues the work once. While the application shuts down nothing is queued: the operation ends
    // at once with a failure instead, so that nobody waits for it forever.
    void Start() {
        auto self = this->weak_from_this().lock();
        if (!self) throw vx::InvalidOperationException("A background operation must be held by a std::shared_ptr to start");
        if (_started.exchange(true)) return;
        if (!async_operation_detail::IsApplicationShuttingDown() &&
            async_operation_detail::QueueOnThreadPool([self]() mutable {
                self->Process();
                async_operation_detail::ReleaseOnMainThread(std::move(self));
            }))
            return;
        _notStarted = true;
        _processingException = async_operation_detail::NotStartedError();
        _finished.store(true, std::memory_order_release);
    }

    // Creates the waiting routine with these callbacks (queueing the work if needed) and returns
    // it. An operation that can no longer start fails the callbacks before this returns.
    std::shared_ptr<::Vexlings::Game::Utils::Coroutines::ICoroutine<>> RunAsync(ResultCallbacks callbacks) {
        CreateWaitingRoutine(std::move(callbacks));
        return _waitingCoroutine;
    }

    // The work's result once the operation has finished; the failure (logged once) when it failed.
    // InvalidOperationException before it has finished: the result is not there yet.
    TOutput Result() {
        ThrowAnyErrors();
        if (!_finished.load(std::memory_order_acquire))
            throw vx::InvalidOperationException("The operation has not finished yet: its result is not available");
        async_operation_detail::TakeOverWorkersChanges();
        return _output;
    }

    // The failure of the work, none while it runs or when it returned. Neither logs nor throws.
    std::exception_ptr ProcessingException() const noexcept {
        return _finished.load(std::memory_order_acquire) ? _processingException : nullptr;
    }

    // When the work failed: logs the failure once and throws it.
    void ThrowAnyErrors() {
        const std::exception_ptr failure = ProcessingException();
        if (!failure) return;
        LogFailureOnce();
        std::rethrow_exception(failure);
    }

    // Both create the waiting routine without callbacks when there is none yet, which lets a
    // routine yield the operation itself.
    std::string GetCallerMethodDescription(bool extended) const override {
        EnsureWaitingRoutine();
        return _waitingCoroutine->GetCallerMethodDescription(extended);
    }
    std::optional<::Vexlings::Game::Utils::Coroutines::SchedulerHandle> CoroutineHandle() const override {
        EnsureWaitingRoutine();
        return _waitingCoroutine->CoroutineHandle();
    }

protected:
    // ArgumentNullException "input" for a missing input (a null pointer, an empty optional).
    AsyncOperationWrapper(TInput input, bool logExceptions)
        : _input(std::move(input)), _logExceptions(logExceptions) {
        if (async_operation_detail::IsMissing(_input)) throw vx::ArgumentNullException("input");
    }

    // The work itself, run on a thread-pool worker.
    virtual TOutput LongRunningSyncProcessing(const TInput& input) = 0;

    const TInput& Input() const noexcept { return _input; }

private:
    using WaitingRoutine =
        std::shared_ptr<::Vexlings::Game::Utils::Coroutines::Coroutine<::Vexlings::Game::Utils::Coroutines::EmptyArgument, TOutput>>;

    void Process() noexcept {
        try {
            _output = LongRunningSyncProcessing(_input);
        } catch (...) {
            _processingException = std::current_exception();
        }
        // Published last: the main thread reads the result only after it has seen the flag.
        _finished.store(true, std::memory_order_release);
    }

    void LogFailureOnce() {
        if (!_logExceptions || _exceptionAlreadyLogged) return;
        _exceptionAlreadyLogged = true;
        async_operation_detail::LogException(_processingException);
    }

    void EnsureWaitingRoutine() const {
        if (!_waitingCoroutine) const_cast<AsyncOperationWrapper*>(this)->CreateWaitingRoutine(nullptr);
    }

    void CreateWaitingRoutine(ResultCallbacks callbacks) {
        namespace co = ::Vexlings::Game::Utils::Coroutines;
        if (_waitingCoroutine) throw vx::InvalidOperationException("This operation is already started");
        auto self = this->weak_from_this().lock();
        if (!self) throw vx::InvalidOperationException("A background operation must be held by a std::shared_ptr to start");
        Start();
        if (_notStarted && callbacks) {
            ::Vexlings::Game::Utils::CallbacksExtensions::Start(callbacks);
            LogFailureOnce();
            ::Vexlings::Game::Utils::CallbacksExtensions::Fail(callbacks, " ", _processingException);
            callbacks = nullptr;
        }
        // The routine's body holds the operation strongly while it runs. Until the body has begun
        // (the next frame, when started outside the frame update) the routine holds it through a
        // slot that the body empties, so a caller may drop its own reference at once and still
        // hear the result, and no cycle is left once the body runs.
        auto slot = std::make_shared<std::shared_ptr<AsyncOperationWrapper>>(self);
        auto method = [slot](co::EmptyArgument, ResultCallbacks) { return WaitForCompletion(std::exchange(*slot, nullptr)); };
        _waitingCoroutine = co::Async::Start(std::move(method), co::EmptyArgument::Empty, std::move(callbacks));
    }

    // One flag read per frame; the result comes at least one frame after the completion was seen.
    static ::Vexlings::Game::Utils::Coroutines::StepSequence<TOutput> WaitForCompletion(
        std::shared_ptr<AsyncOperationWrapper> self) {
        if (!self || self->_notStarted) co_return;
        for (;;) {
            const bool finished = self->_finished.load(std::memory_order_acquire);
            co_yield ::Vexlings::Game::Utils::Coroutines::NextStep{};
            if (finished) break;
        }
        co_yield self->Result();
    }

    TInput _input;
    bool _logExceptions;
    TOutput _output{};
    std::atomic<bool> _started{false};
    bool _exceptionAlreadyLogged = false;
    std::atomic<bool> _finished{false};
    std::exception_ptr _processingException;
    mutable WaitingRoutine _waitingCoroutine;
    // Refused at start: the application was shutting down.
    bool _notStarted = false;
};

} // namespace Assets::Vexlings::Scripts::Utils
