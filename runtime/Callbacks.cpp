/*
 * Counts the starts and ends of one or more operations and runs the registered handlers around
 * them. The first OnStart raises the start handlers, and OnSuccess and OnFailure count the ends.
 * Until IsEnded holds, a success is only counted and a failure is also remembered. An earlier
 * failure turns a later success into a failure, and the finally handlers come after the success or
 * failure ones.
 */
#include "runtime/Callbacks.h"

#include "base/Format.h"
#include "engine/core/Debug.h"
#include "models/ExtensionMethods.h"
#include "utils/ExtensionMethods.h"

#include <utility>

namespace Vexlings::Game::Battlefield::GUI {
namespace {

// Raises one hook: a snapshot of its handlers, each run in its own guard (a failing handler never
// keeps the others from running); the failures are rethrown together afterwards.
template <class Handler, class... Args>
void RaiseEach(const std::vector<Handler>& handlers, const char* hookName, const Args&... args) {
    if (handlers.empty()) return;
    // The copy keeps the iteration valid when a handler adds another to the same hook, which could
    // reallocate the vector. The added one is not part of this round.
    const std::vector<Handler> snapshot(handlers);
    Utils::ExtensionMethods::SafeInvokeEach(
        snapshot.size(), [&](std::size_t i) { snapshot[i](args...); },
        [&](std::size_t i) { return std::string(snapshot[i].target_type().name()); }, hookName, false);
}

} // namespace

// Empty functions are dropped here and in the Add methods, so a list that is not empty has
// something to call.
Callbacks::Callbacks(Action success, FailureAction failure, Action start) {
    if (start) _started.push_back(std::move(start));
    if (success) _success.push_back(std::move(success));
    if (failure) _failure.push_back(std::move(failure));
}

void Callbacks::AddStartHandler(Action action) {
    if (action) _started.push_back(std::move(action));
}

void Callbacks::AddSuccessHandler(Action action) {
    if (action) _success.push_back(std::move(action));
}

void Callbacks::AddFailureHandler(FailureAction action) {
    if (action) _failure.push_back(std::move(action));
}

void Callbacks::AddProgressHandler(ProgressAction action) {
    if (action) _progressChanged.push_back(std::move(action));
}

void Callbacks::AddFinallyHandler(Action action) {
    if (action) _finally.push_back(std::move(action));
}

std::string Callbacks::ToString() const { return vx::Format("calls: {0}/{1}", _startCount, _terminateCount); }

void Callbacks::OnStart() {
    ++_startCount;
    if (_startCount == 1) RaiseEach(_started, "Started");
}

bool Callbacks::CheckForPreviousFailure() {
    if (!_hasFailed) return false;
    Engine::Debug::LogWarning("Unable to complete successfully: this event handler has previously failed.");
    // OnFailure counts this end, which is why OnSuccess returns at once without counting it again.
    OnFailure(_lastErrorMessage, _lastException);
    return true;
}

void Callbacks::TriggerParameterlessSuccess() {
    RaiseEach(_success, "Success");
    // Reached only when no handler failed; a later success then does not call the same handlers
    // again.
    _success.clear();
}

void Callbacks::TriggerFinally() { RaiseEach(_finally, "Finally"); }

void Callbacks::OnSuccess() {
    if (CheckForPreviousFailure()) return;
    ++_terminateCount;
    if (!IsEnded()) return;
    try {
        TriggerParameterlessSuccess();
        ExecuteOnSuccess();
        TriggerFinally();
    } catch (...) {
        // OnFailure adds this end once more, so it is taken back first; otherwise one operation
        // would count as two ends.
        --_terminateCount;
        OnFailure(DEFAULT_ERROR_MESSAGE, std::current_exception());
    }
}

void Callbacks::OnFailure(const std::string& message, std::exception_ptr e) {
    _hasFailed = true;
    ++_terminateCount;
    if (!IsEnded()) {
        _lastErrorMessage = message;
        _lastException = e;
        return;
    }
    // An empty message falls back on the one remembered from an earlier failure; the exception
    // passed on is still the one of this call.
    const std::string& used = message.empty() ? _lastErrorMessage : message;
    bool reachedSomebody = !_failure.empty();
    std::exception_ptr failureHandlersError;
    try {
        RaiseEach(_failure, "Failure", used, e);
    } catch (...) {
        // Held back so that the finally handlers run before the error reaches the caller.
        failureHandlersError = std::current_exception();
    }
    TriggerFinally();
    if (failureHandlersError) std::rethrow_exception(failureHandlersError);
    if (!reachedSomebody) {
        // The message is outside text: it is logged as is, never used as a format.
        Engine::Debug::LogError("Callback failed with no error handlers defined: " + used);
    }
}

void Callbacks::OnProgressChanged(float currentProgress) { RaiseEach(_progressChanged, "ProgressChanged", currentProgress); }

bool Callbacks::HasHandler(CallbacksHookType callbackType) const {
    switch (callbackType) {
    case CallbacksHookType::Started: return !_started.empty();
    case CallbacksHookType::Success: return !_success.empty();
    case CallbacksHookType::Failure: return !_failure.empty();
    case CallbacksHookType::Progress: return !_progressChanged.empty();
    // Finally handlers have no case here; a value outside the four above throws.
    default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(callbackType);
    }
}

} // namespace Vexlings::Game::Battlefield::GUI
