#pragma once
// The standard completion handler. Callbacks<> counts starts and completions so that nested users
// of one handler complete it only once, remembers a failure so that a later success still ends as
// that failure, forwards what happens to one linked outer handler per kind of hook, can show the
// loading screen while it runs, and shows the default error display when a failure reaches nobody.
// Callbacks<T> adds a result, delivered to its own handlers and through a typed link.
// Handlers are held by std::shared_ptr; a link holds the outer handler strongly. A closure given to
// a handler reaches scene objects it does not own by vx::ObjectRef, checking alive(), never its handler.
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"
#include "runtime/events/SafeInvoke.h"

#include "base/types/Delegate.h"
#include "base/types/Event.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Vexlings::Game::Battlefield::GUI {

template <class T = void>
class Callbacks;

template <>
class Callbacks<void> : public virtual ISuccessFailureHandler<>, public std::enable_shared_from_this<Callbacks<void>> {
public:
    using Action = vx::Delegate<void()>;
    using FailureAction = vx::Delegate<void(std::string, std::exception_ptr)>;
    using ProgressAction = vx::Delegate<void(float)>;
    // Steps run one after another while one scene stays active (runtime/CallbacksExecutionQueue.h).
    using ExecutionQueue = class CallbacksExecutionQueue;
    // A step that reports through the handler it is given.
    using EnqueuableMethod = std::function<void(std::shared_ptr<Callbacks<>>)>;

    // The failure message used when a success handler throws.
    static constexpr const char* DEFAULT_ERROR_MESSAGE = "An error has occurred: it may be possible to continue anyway";

    // Raised at the first start.
    vx::Event<> Started;
    // Raised at a successful completion; its handlers are dropped after they ran once without failing.
    vx::Event<> Success;
    // Raised at a failed completion; kept after running.
    vx::Event<std::string, std::exception_ptr> Failure;
    // Raised after every completion, success or failure; kept after running.
    vx::Event<> Finally;
    // Raised on every progress report.
    vx::Event<float> ProgressChanged;

    Callbacks() = default;
    // Adds the given handlers to Started, Success and Failure; missing ones are skipped.
    explicit Callbacks(Action success, FailureAction failure = {}, Action start = {});
    ~Callbacks() override = default;
    Callbacks(const Callbacks&) = delete;
    Callbacks& operator=(const Callbacks&) = delete;

    // Each adds to its event; with avoidAutomaticPropagation that kind is no longer forwarded to the
    // linked handler, so that this handler alone deals with it.
    void AddStartHandler(Action action, bool avoidAutomaticPropagation = false);
    void AddSuccessHandler(Action action, bool avoidAutomaticPropagation = false);
    void AddFailureHandler(FailureAction action, bool avoidAutomaticPropagation = false);
    void AddProgressHandler(ProgressAction action, bool avoidAutomaticPropagation = false);
    void AddFinallyHandler(Action action);

    // Forwards every kind to `linkedHandler` (none: nothing), but with replaceMethods the kinds this
    // handler already has handlers for. Replaces any previous link.
    void Link(std::shared_ptr<ISuccessFailureHandler<>> linkedHandler, bool replaceMethods = true);
    // Passes every hook on to a second handler through own handlers; the link is unchanged.
    void LinkAdditionalHandler(std::shared_ptr<ISuccessFailureHandler<>> additionalHandler);
    // This handler completes when the other one completes; the caller starts this one itself.
    void ReactToCompletion(const std::shared_ptr<Callbacks<>>& triggeringCallbacks);

    void OnStart() override;
    void OnSuccess() override;
    void OnFailure(const std::string& message, std::exception_ptr e) override;
    void OnProgressChanged(float currentProgress) override;
    // For one kind exactly; any other value is a not-supported error.
    bool HasHandler(CallbacksHookType callbackType) const override;

    // Own failure handlers, or those of linked standard handlers down the chain (a control does not count).
    bool HasSpecificFailureHandler() const;
    // The first linked handler that is not a standard handler, else the last one of the chain.
    // Needs this handler to be held by a std::shared_ptr.
    std::shared_ptr<ISuccessFailureHandler<>> RootHandler();
    // Switches the root control's own error display, when the root is such a control.
    void SetRootControlErrorMessageDisplaying(bool rootControlShowsErrors);

    // A new, unstarted handler for a follow-up step: after every completion of this handler, 0.01 s
    // of unscaled time later in the frame update, `method` runs with it.
    std::shared_ptr<Callbacks<>> EnqueueAtTheEnd(EnqueuableMethod method);
    // Counts a completion and does nothing else, even when that makes the counts equal (a pop-up
    // pushed aside that will be started again).
    void CallNonTerminatingCompletionStep() noexcept { ++_terminateCount; }

    bool IsStarted() const noexcept { return _startCount > 0; }
    bool IsEnded() const noexcept { return _startCount >= 1 && _startCount == _terminateCount; }
    bool HasFailed() const noexcept { return _hasFailed; }
    const std::shared_ptr<ISuccessFailureHandler<>>& LinkedHandler() const noexcept { return _linkedHandler; }
    // Show the full-screen loading screen from the first start to the completion.
    bool ShowLoadingScreen() const noexcept { return _showLoadingScreen; }
    void SetShowLoadingScreen(bool value) noexcept { _showLoadingScreen = value; }
    // The lock id under which this handler showed the loading screen; empty until then.
    const std::string& LoadingScreenLock() const noexcept { return _loadingScreenLock; }
    virtual std::string ToString() const;

protected:
    // The result step of a successful completion: nothing here; a typed handler delivers a kept result.
    virtual void ExecuteOnSuccess() {}

    // When the handler has failed before: the warning and a failure with the remembered failure.
    bool CheckForPreviousFailure();
    // Raises Success; on a throw forwards an empty failure where the link covers failures and
    // rethrows; otherwise drops the Success handlers and, when asked, forwards the success.
    void TriggerParameterlessSuccess(bool propagateToLinkedHandlerToo);
    // Hides the loading screen this handler showed, then raises Finally.
    void TriggerFinally();

    // Called whenever the link is set or replaced.
    virtual void OnLinkChanged() {}
    bool LinkCovers(CallbacksHookType kind) const noexcept;
    void RemoveFromLink(CallbacksHookType kind) noexcept;
    // Counts a completion; true when it ends the handler.
    bool CountCompletion() noexcept {
        ++_terminateCount;
        return IsEnded();
    }
    void UncountCompletion() noexcept { --_terminateCount; }
    // Rethrows nothing, one error as itself, or both together.
    static void RethrowTogether(std::exception_ptr first, std::exception_ptr second);

private:
    void RememberFailure(const std::string& message, std::exception_ptr e);
    void ShowDefaultErrorDisplay(const std::string& message, const std::exception_ptr& e);

    int _startCount = 0;
    int _terminateCount = 0;
    bool _hasFailed = false;
    bool _showLoadingScreen = false;
    std::string _lastErrorMessage;
    std::exception_ptr _lastException;
    std::shared_ptr<ISuccessFailureHandler<>> _linkedHandler;
    CallbacksHookType _linkType = CallbacksHookType::None;
    std::string _loadingScreenLock;
};

template <class T>
class Callbacks : public Callbacks<>, public ISuccessFailureHandler<T> {
public:
    using ResultAction = vx::Delegate<void(T)>;

    // Raised with the result at a successful completion; its handlers are dropped after running.
    vx::Event<T> SuccessWithResult;

    Callbacks() = default;
    explicit Callbacks(ResultAction successWithResult, FailureAction failure = {}, Action start = {})
        : Callbacks<>(Action(), std::move(failure), std::move(start)) {
        if (successWithResult) SuccessWithResult.Add(std::move(successWithResult));
    }

    // With avoidAutomaticPropagation neither the result nor a plain success is forwarded any more.
    void AddSuccessWithResultHandler(ResultAction action, bool avoidAutomaticPropagation = false) {
        if (action) SuccessWithResult.Add(std::move(action));
        if (avoidAutomaticPropagation) RemoveFromLink(CallbacksHookType::Success);
    }

    // A handler that takes this handler's results is linked so that it receives the result (and no
    // plain success); any other handler gets the plain link of Callbacks<>.
    using Callbacks<>::Link;
    template <class U>
        requires std::is_convertible_v<U*, ISuccessFailureHandler<T>*>
    void Link(const std::shared_ptr<U>& linkedHandler, bool replaceMethods = true) {
        std::shared_ptr<ISuccessFailureHandler<T>> typed = linkedHandler;
        Callbacks<>::Link(typed, replaceMethods);
        _resultBasedLinkedHandler = std::move(typed);
        if (replaceMethods && !SuccessWithResult.IsEmpty()) RemoveFromLink(CallbacksHookType::Success);
    }
    // Called as Link<TOther>(handler): a handler of another result type, typed-linked when it takes
    // this handler's results as well, else plainly; never stops forwarding for own handlers.
    template <class TOther, class H>
        requires std::is_convertible_v<H*, ISuccessFailureHandler<TOther>*>
    void Link(const std::shared_ptr<H>& linkedHandler, bool /*replaceMethods*/ = true) {
        std::shared_ptr<ISuccessFailureHandler<TOther>> other = linkedHandler;
        if (auto typed = std::dynamic_pointer_cast<ISuccessFailureHandler<T>>(other)) {
            Link(typed, false);
        } else {
            Callbacks<>::Link(other, false);
            _resultBasedLinkedHandler.reset();
        }
    }

    // Also completes with the other's result: this handler then gets the result first and a plain
    // success after it, which only counts as a further completion.
    using Callbacks<>::ReactToCompletion;
    void ReactToCompletion(const std::shared_ptr<Callbacks<T>>& triggeringCallbacks) {
        Callbacks<>::ReactToCompletion(triggeringCallbacks);
        if (!triggeringCallbacks) return;
        auto self = std::static_pointer_cast<Callbacks<T>>(shared_from_this());
        triggeringCallbacks->SuccessWithResult.Add([self](T result) { self->OnSuccess(std::move(result)); });
    }

    using Callbacks<>::OnSuccess;
    void OnSuccess(T result) override;

    const std::shared_ptr<ISuccessFailureHandler<T>>& ResultBasedLinkedHandler() const noexcept {
        return _resultBasedLinkedHandler;
    }

protected:
    void ExecuteOnSuccess() override {
        if (IsEnded() && _hasPendingResult) Utils::ExtensionMethods::SafeInvoke(SuccessWithResult, *_lastResult);
    }
    void OnLinkChanged() override { _resultBasedLinkedHandler.reset(); }

private:
    std::optional<T> _lastResult;
    bool _hasPendingResult = false;
    std::shared_ptr<ISuccessFailureHandler<T>> _resultBasedLinkedHandler;
};

template <class T>
void Callbacks<T>::OnSuccess(T result) {
    if (CheckForPreviousFailure()) return;
    if (!CountCompletion()) {
        _lastResult.emplace(std::move(result));
        _hasPendingResult = true;
        return;
    }
    try {
        Utils::ExtensionMethods::SafeInvoke(SuccessWithResult, result);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        UncountCompletion();
        OnFailure(DEFAULT_ERROR_MESSAGE, error);
        if (LinkCovers(CallbacksHookType::Success)) Utils::CallbacksExtensions::Fail(_resultBasedLinkedHandler, "", error);
        return;
    }
    std::exception_ptr error;
    try {
        SuccessWithResult.Clear();
        if (LinkCovers(CallbacksHookType::Success))
            Utils::CallbacksExtensions::SucceedWithResult<T>(_resultBasedLinkedHandler, result);
        TriggerParameterlessSuccess(_resultBasedLinkedHandler == nullptr);
    } catch (...) {
        error = std::current_exception();
    }
    std::exception_ptr finallyError;
    try {
        TriggerFinally();
    } catch (...) {
        finallyError = std::current_exception();
    }
    RethrowTogether(error, finallyError);
}

} // namespace Vexlings::Game::Battlefield::GUI
