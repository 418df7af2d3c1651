/*
 * Holds the parts of Coroutine that do not depend on its template types: the current segment, the
 * clock, the error texts and the delivery of failures. The step loop in Coroutine.h calls them.
 */
#include "runtime/routines/Coroutine.h"

#include "runtime/ExecutionFlow.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/exceptions/UnallowedOperationException.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Vexlings::Game::Utils::Coroutines::coroutine_detail {

namespace {

// The innermost cause of an exception: the end of its chain of inner exceptions.
std::exception_ptr BaseException(std::exception_ptr exception) {
    // Rethrowing is how the type behind an exception_ptr is read. Each turn goes one level down:
    // for A caused by B caused by C the result is C. The walk ends at an exception without an
    // inner one or of a type other than vx::Exception. The argument must not be null.
    for (;;) {
        std::exception_ptr inner;
        try {
            std::rethrow_exception(exception);
        } catch (const vx::Exception& e) {
            inner = e.InnerException();
        } catch (...) {
        }
        if (!inner) return exception;
        exception = inner;
    }
}

// Exceptions have no recorded call stack in this program; the block keeps its layout for the
// readers of the log.
std::string DescribeForLog(const std::exception_ptr& exception) {
    return vx::Format("Message: {0}\nStack Trace: {1}", vx::ExceptionMessage(exception), std::string());
}

std::string CaughtExceptionLogText(const std::exception_ptr& exception) {
    std::string text = "Caught Coroutine exception!\nLAST EXCEPTION:\n" + DescribeForLog(exception);
    // BaseException returns its own argument when there is no inner exception, so comparing the
    // pointers keeps the same error from being written twice.
    if (const auto cause = BaseException(exception); cause != exception)
        text += "\nINNER EXCEPTION:\n" + DescribeForLog(cause);
    return text;
}

} // namespace

SchedulerSegment CurrentSegment() {
    switch (ExecutionFlow::CurrentCycle()) {
    case ExecutionCycle::Update: return SchedulerSegment::FrameUpdate;
    case ExecutionCycle::FixedUpdate: return SchedulerSegment::FixedStep;
    case ExecutionCycle::LateUpdate: return SchedulerSegment::LateFrameUpdate;
    // NoSegment differs from the three segments above, so a routine for one of them started in
    // such a phase first waits a step, unless the pause exception applies.
    default: return SchedulerSegment::NoSegment;
    }
}

bool IsApplicationPaused() { return ExecutionFlow::IsApplicationPaused(); }

double UnscaledNow() { return Engine::Time::unscaledTimeAsDouble(); }

// Only the first handler present hears of the failure; the log is used when there is neither.
// There InterfaceHooks decides between an error, which keeps the original as its inner exception,
// and a warning.
void ReportFailure(const std::exception_ptr& exception, const PlainHandler& callbacks,
                   const PlainHandler& genericCallbacks) noexcept {
    try {
        if (callbacks) {
            CallbacksExtensions::Fail(callbacks, " ", exception);
        } else if (genericCallbacks) {
            CallbacksExtensions::Fail(genericCallbacks, " ", exception);
        } else if (InterfaceHooks::ShouldErrorBeLogged(exception)) {
            Engine::Debug::LogException(Exceptions::UnallowedOperationException(CaughtExceptionLogText(exception), exception));
        } else {
            Engine::Debug::LogWarning(CaughtExceptionLogText(exception));
        }
    } catch (...) {
        // A handler may throw while it is told of the failure. Letting that out of a noexcept
        // function would end the program, so the new exception is logged, and an error of the
        // logging itself is dropped.
        try {
            Engine::Debug::LogException(std::current_exception());
        } catch (...) {
        }
    }
}

// The log gets an UnallowedOperationException, while the caller gets a plain vx::Exception with
// the same text, which the routine stores for Result() and passes to its handler.
std::exception_ptr LockTimeoutError(const std::string& lockID, double waited) {
    const std::string text = vx::Format("Coroutine: coroutine {0} bailing! due to timeout: {1}", lockID,
                                        static_cast<float>(waited));
    Engine::Debug::LogException(Exceptions::UnallowedOperationException(text));
    return std::make_exception_ptr(vx::Exception(text));
}

std::exception_ptr LockBusyError(const std::string& lockID) {
    const std::string text = vx::Format("Coroutine: coroutine {0} bailing! lock busy and no wait allowed", lockID);
    Engine::Debug::LogException(Exceptions::UnallowedOperationException(text));
    return std::make_exception_ptr(vx::Exception(text));
}

// Without a handler nothing is written here, since the functions that make lock errors have
// already logged them.
void ReportLockFailure(const std::exception_ptr& exception, const PlainHandler& callbacks,
                       const PlainHandler& genericCallbacks) noexcept {
    if (callbacks) CallbacksExtensions::Fail(callbacks, " ", exception);
    else if (genericCallbacks) CallbacksExtensions::Fail(genericCallbacks, " ", exception);
}

// The sequence is taken by value, so the coroutine frame keeps it alive between steps. A null one
// ends at once and counts as success. What MoveNext throws fails the nested routine, and the outer
// step loop then raises it in the outer body at its yield.
StepSequence<EmptyArgument> WrapGenericEnumerator(std::shared_ptr<IStepSequence> enumerator,
                                                  std::shared_ptr<Battlefield::GUI::Callbacks<EmptyArgument>>) {
    if (!enumerator) co_return;
    while (enumerator->MoveNext()) co_yield enumerator->Current();
}

} // namespace Vexlings::Game::Utils::Coroutines::coroutine_detail
