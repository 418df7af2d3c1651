/*
 * Carries the start, progress and outcome of an operation to the handler's own subscribers and,
 * for the kinds its link mask covers, to one linked handler. Starts and completions are counted,
 * so several overlapping operations can share one handler and end in a single outcome. A failure
 * is remembered and turns a later success into a failure; an error thrown by a success handler
 * does the same. Both outcomes end in the Finally handlers, which also serve to queue a following
 * operation.
 */
#include "runtime/callbacks/Callbacks.h"

#include "runtime/ExecutionFlow.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/routines/Async.h"
#include "runtime/callbacks/IErrorMessageHandler.h"
#include "runtime/events/SafeInvoke.h"

#include "base/errors/AggregateException.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "runtime/ValueHelpers.h"

#include <cstdint>
#include <utility>

namespace Vexlings::Game::Battlefield::GUI {

using Utils::CallbacksExtensions;
using Utils::ExtensionMethods::SafeInvoke;

// Empty functions are left out so that IsEmpty tells whether a real handler exists; Link and the
// default error display decide by it.
Callbacks<void>::Callbacks(Action success, FailureAction failure, Action start) {
    if (start) Started.Add(std::move(start));
    if (success) Success.Add(std::move(success));
    if (failure) Failure.Add(std::move(failure));
}

void Callbacks<void>::AddStartHandler(Action action, bool avoidAutomaticPropagation) {
    if (action) Started.Add(std::move(action));
    // Takes effect even when no action was given, so a caller can cut this kind off from the
    // linked handler without adding anything.
    if (avoidAutomaticPropagation) RemoveFromLink(CallbacksHookType::Started);
}

void Callbacks<void>::AddSuccessHandler(Action action, bool avoidAutomaticPropagation) {
    if (action) Success.Add(std::move(action));
    if (avoidAutomaticPropagation) RemoveFromLink(CallbacksHookType::Success);
}

void Callbacks<void>::AddFailureHandler(FailureAction action, bool avoidAutomaticPropagation) {
    if (action) Failure.Add(std::move(action));
    if (avoidAutomaticPropagation) RemoveFromLink(CallbacksHookType::Failure);
}

void Callbacks<void>::AddProgressHandler(ProgressAction action, bool avoidAutomaticPropagation) {
    if (action) ProgressChanged.Add(std::move(action));
    if (avoidAutomaticPropagation) RemoveFromLink(CallbacksHookType::Progress);
}

void Callbacks<void>::AddFinallyHandler(Action action) {
    if (action) Finally.Add(std::move(action));
}

void Callbacks<void>::Link(std::shared_ptr<ISuccessFailureHandler<>> linkedHandler, bool replaceMethods) {
    // Runs while _linkedHandler still holds the previous handler.
    OnLinkChanged();
    _linkedHandler = std::move(linkedHandler);
    if (!_linkedHandler) {
        _linkType = CallbacksHookType::None;
        return;
    }
    // The mask starts afresh with each link, so exclusions asked for through the Add methods
    // before this call are lost, unless replaceMethods is set and that kind has a handler of its
    // own. Link first, then exclude.
    _linkType = CallbacksHookType::All;
    if (!replaceMethods) return;
    if (!Started.IsEmpty()) RemoveFromLink(CallbacksHookType::Started);
    if (!Success.IsEmpty()) RemoveFromLink(CallbacksHookType::Success);
    if (!Failure.IsEmpty()) RemoveFromLink(CallbacksHookType::Failure);
    if (!ProgressChanged.IsEmpty()) RemoveFromLink(CallbacksHookType::Progress);
}

// The additional handler is served by ordinary subscriptions, so the link mask doesn't affect it
// and it can stand beside the linked handler. Each subscription shares its ownership. It also
// counts as an own handler: a failure no longer reaches the default error display, and a later
// Link with replaceMethods excludes these kinds.
void Callbacks<void>::LinkAdditionalHandler(std::shared_ptr<ISuccessFailureHandler<>> additionalHandler) {
    if (!additionalHandler) return;
    Started.Add([additionalHandler] { CallbacksExtensions::Start(additionalHandler, true); });
    Success.Add([additionalHandler] { CallbacksExtensions::Succeed(additionalHandler); });
    Failure.Add([additionalHandler](const std::string& message, std::exception_ptr e) {
        CallbacksExtensions::Fail(additionalHandler, message, e);
    });
    ProgressChanged.Add([additionalHandler](float progress) { additionalHandler->OnProgressChanged(progress); });
}

void Callbacks<void>::ReactToCompletion(const std::shared_ptr<Callbacks<>>& triggeringCallbacks) {
    if (!triggeringCallbacks) return;
    // The other handler keeps this one alive until it completes, as a subscription to it would.
    std::shared_ptr<Callbacks<>> self = shared_from_this();
    // Only the outcome is passed on; the start and progress of the other handler are not.
    triggeringCallbacks->Success.Add([self] { self->OnSuccess(); });
    triggeringCallbacks->Failure.Add(
        [self](const std::string& message, std::exception_ptr e) { self->OnFailure(message, std::move(e)); });
}

// Looks at the mask only. Code that uses _linkedHandler directly has to check the pointer as well.
bool Callbacks<void>::LinkCovers(CallbacksHookType kind) const noexcept { return vx::HasFlag(_linkType, kind); }

void Callbacks<void>::RemoveFromLink(CallbacksHookType kind) noexcept { _linkType = _linkType & ~kind; }

void Callbacks<void>::OnStart() {
    ++_startCount;
    std::exception_ptr startError;
    // Own Started handlers and the loading screen belong to the first start only. If a handler
    // throws, the screen isn't requested and the lock stays empty, so TriggerFinally has nothing
    // to hide.
    if (_startCount == 1) {
        try {
            SafeInvoke(Started);
            if (_showLoadingScreen) {
                // The object's address tells this handler apart from every other live one.
                _loadingScreenLock = "callbacks_" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
                Utils::InterfaceHooks::ShowLoadingScreenFor(_loadingScreenLock);
            }
        } catch (...) {
            startError = std::current_exception();
        }
    }
    // The linked handler is told when exactly one operation is open: a second start on top of an
    // open one (2 - 0) is not passed on, but a start after a completed one (2 - 1) is.
    if (_startCount - _terminateCount == 1 && LinkCovers(CallbacksHookType::Started))
        CallbacksExtensions::Start(_linkedHandler, true);
    // Held back until here so that the linked handler gets its start even when an own handler
    // threw.
    if (startError) std::rethrow_exception(startError);
}

bool Callbacks<void>::CheckForPreviousFailure() {
    if (!_hasFailed) return false;
    Engine::Debug::LogWarning("Unable to complete successfully: this event handler has previously failed.");
    // OnFailure counts this completion itself, which is why OnSuccess returns before its own
    // CountCompletion; otherwise one completion would count twice.
    OnFailure(_lastErrorMessage, _lastException);
    return true;
}

void Callbacks<void>::TriggerParameterlessSuccess(bool propagateToLinkedHandlerToo) {
    try {
        SafeInvoke(Success);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (LinkCovers(CallbacksHookType::Failure)) CallbacksExtensions::Fail(_linkedHandler, "", error);
        // Passed up so that OnSuccess can turn the error into a failure of this handler.
        throw;
    }
    // Success handlers are dropped once they have all run, so a later success calls only those
    // added since. After a throw they stay.
    Success.Clear();
    if (propagateToLinkedHandlerToo && LinkCovers(CallbacksHookType::Success)) CallbacksExtensions::Succeed(_linkedHandler);
}

void Callbacks<void>::TriggerFinally() {
    // The lock is empty unless OnStart showed the screen. Hiding comes before the handlers, so one
    // that throws can't leave the screen up.
    if (!_loadingScreenLock.empty()) Utils::InterfaceHooks::HideLoadingScreenFor(_loadingScreenLock);
    SafeInvoke(Finally);
}

void Callbacks<void>::OnSuccess() {
    if (CheckForPreviousFailure()) return;
    if (!CountCompletion()) return;
    try {
        TriggerParameterlessSuccess(true);
        ExecuteOnSuccess();
        TriggerFinally();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // OnFailure counts the completion again, so the count taken above is given back first.
        UncountCompletion();
        OnFailure(DEFAULT_ERROR_MESSAGE, error);
    }
}

// For example, "No space" followed by an empty message with a new exception keeps "No space" but
// pairs it with the new exception. A new message replaces both, even when its exception is null.
void Callbacks<void>::RememberFailure(const std::string& message, std::exception_ptr e) {
    // The latest failure is kept, but one without a message keeps the message already remembered:
    // the completion falls back to it.
    if (!message.empty()) {
        _lastErrorMessage = message;
        _lastException = std::move(e);
    } else if (e) {
        _lastException = std::move(e);
    }
}

void Callbacks<void>::OnFailure(const std::string& message, std::exception_ptr e) {
    // Set before the count is checked, so a failure that isn't the final completion still makes a
    // later OnSuccess fail.
    _hasFailed = true;
    if (!CountCompletion()) {
        RememberFailure(message, e);
        return;
    }
    const std::string used = message.empty() ? _lastErrorMessage : message;
    // Decided before any handler runs, since a handler may change the subscriptions or the link.
    const bool reachesNobody =
        Failure.IsEmpty() && !(_linkedHandler && LinkCovers(CallbacksHookType::Failure));
    std::exception_ptr handlersError;
    // An error from a failure handler is kept aside so that the linked handler and the Finally
    // handlers still get their turn; it is raised at the end.
    try {
        SafeInvoke(Failure, used, e);
    } catch (...) {
        handlersError = std::current_exception();
    }
    if (LinkCovers(CallbacksHookType::Failure)) CallbacksExtensions::Fail(_linkedHandler, used, e);
    std::exception_ptr finallyError;
    try {
        TriggerFinally();
    } catch (...) {
        finallyError = std::current_exception();
    }
    // Comes after TriggerFinally, so the loading screen has been released before the error is
    // shown.
    if (reachesNobody) ShowDefaultErrorDisplay(used, e);
    RethrowTogether(handlersError, finallyError);
}

void Callbacks<void>::ShowDefaultErrorDisplay(const std::string& message, const std::exception_ptr& e) {
    // The message is outside text: it is logged as is, never used as a format.
    Engine::Debug::LogError("Callback failed with no error handlers defined: " + message);
    Utils::InterfaceHooks::ShowDefaultErrorDisplay(e);
}

void Callbacks<void>::OnProgressChanged(float currentProgress) {
    try {
        SafeInvoke(ProgressChanged, currentProgress);
    } catch (...) {
        // A throwing progress handler is reported to the linked handler as a failure, and the
        // progress value itself is not passed on.
        if (LinkCovers(CallbacksHookType::Progress))
            CallbacksExtensions::Fail(_linkedHandler, "", std::current_exception());
        throw;
    }
    if (!LinkCovers(CallbacksHookType::Progress)) return;
    // The local copy keeps the linked handler alive during the call, even if the call replaces the
    // link.
    if (const std::shared_ptr<ISuccessFailureHandler<>> linked = _linkedHandler) linked->OnProgressChanged(currentProgress);
}

bool Callbacks<void>::HasHandler(CallbacksHookType callbackType) const {
    bool own = false;
    switch (callbackType) {
    case CallbacksHookType::Started: own = !Started.IsEmpty(); break;
    case CallbacksHookType::Success: own = !Success.IsEmpty(); break;
    case CallbacksHookType::Failure: own = !Failure.IsEmpty(); break;
    case CallbacksHookType::Progress: own = !ProgressChanged.IsEmpty(); break;
    // Accepts one kind at a time; None and All end here.
    default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(callbackType);
    }
    if (own) return true;
    return LinkCovers(callbackType) && _linkedHandler && _linkedHandler->HasHandler(callbackType);
}

// Stricter than HasHandler: a linked handler that isn't a Callbacks<> counts as having none,
// whatever it would answer itself. The cast also yields null for a missing link.
bool Callbacks<void>::HasSpecificFailureHandler() const {
    if (!Failure.IsEmpty()) return true;
    if (!LinkCovers(CallbacksHookType::Failure)) return false;
    const auto* linked = dynamic_cast<const Callbacks<>*>(_linkedHandler.get());
    return linked && linked->HasSpecificFailureHandler();
}

// Follows the links to the last handler, stopping early at one that isn't a Callbacks<> and so
// can't be followed further. The object must be owned by a shared_ptr, and the links must not form
// a circle, or the walk never ends.
std::shared_ptr<ISuccessFailureHandler<>> Callbacks<void>::RootHandler() {
    std::shared_ptr<Callbacks<>> current = shared_from_this();
    while (current->_linkedHandler) {
        auto next = std::dynamic_pointer_cast<Callbacks<>>(current->_linkedHandler);
        if (!next) return current->_linkedHandler;
        current = std::move(next);
    }
    return current;
}

void Callbacks<void>::SetRootControlErrorMessageDisplaying(bool rootControlShowsErrors) {
    const std::shared_ptr<ISuccessFailureHandler<>> root = RootHandler();
    // A root that doesn't handle error messages is left as it is.
    if (auto* control = dynamic_cast<IErrorMessageHandler*>(root.get()))
        control->SetErrorMessageHandlingEnabled(rootControlShowsErrors);
}

// Returns the handler of the queued step at once, before the step runs, so further steps can be
// queued on it. The step hangs on Finally and therefore runs after a failure as well as after a
// success. The method receives that handler and has to report its completion there, or steps
// queued behind it never start.
std::shared_ptr<Callbacks<>> Callbacks<void>::EnqueueAtTheEnd(EnqueuableMethod method) {
    auto next = std::make_shared<Callbacks<>>();
    Finally.Add([next, method = std::move(method)] {
        // 0.01 s of unscaled time: converted with the remembered time scale and then counted in game
        // time, so a pause holds the step back.
        using Utils::Coroutines::Async;
        Async::Call(0.01f, Async::Action([next, method] {
                        if (method) method(next);
                    }),
                    Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
    });
    return next;
}

std::string Callbacks<void>::ToString() const { return vx::Format("calls: {0}/{1}", _startCount, _terminateCount); }

void Callbacks<void>::RethrowTogether(std::exception_ptr first, std::exception_ptr second) {
    // With two errors, raising only one would lose the other, so they travel together. With none,
    // the function simply returns.
    if (first && second) vx::AggregateException::Throw({std::move(first), std::move(second)});
    if (first) std::rethrow_exception(first);
    if (second) std::rethrow_exception(second);
}

} // namespace Vexlings::Game::Battlefield::GUI
