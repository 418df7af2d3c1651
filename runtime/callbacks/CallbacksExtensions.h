#pragma once
// How every asynchronous operation reports: a callee wraps its caller's handler into one of its own
// (WrapNew) and reports through the guarded calls, which accept a missing handler and turn an
// exception thrown by a handler into a reported failure. Also result conversion between a nested
// operation and its caller, handler-chain tests and the caller description of diagnostic lines.
// The templates make Callbacks<T> handlers: their callers include runtime/callbacks/Callbacks.h.

#include "runtime/callbacks/ISuccessFailureHandler.h"

#include "base/errors/SourceLocation.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
class VexlingsButton;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Utils {

class CallbacksExtensions {
public:
    using PlainHandler = std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<>>;

    CallbacksExtensions() = delete;

    // OnStart; a handler's exception becomes OnFailure("Unable to start operation", ...) on the same
    // handler, or passes on without internallyHandleExceptions.
    static void Start(PlainHandler callback, bool internallyHandleExceptions = true);
    // OnSuccess; a handler's exception becomes OnFailure("Unable to complete operation", ...).
    static void Succeed(PlainHandler callback);
    // OnSuccess(result) when the handler takes results of type T, else OnSuccess(); guarded as Succeed.
    template <class T>
    static void SucceedWithResult(PlainHandler callback, T result);
    // OnFailure; a handler's exception is logged and never passes on.
    static void Fail(PlainHandler callback, const std::string& message, std::exception_ptr e) noexcept;
    // OnProgressChanged; a handler's exception becomes OnFailure("Unable to notify progress correctly", ...)
    // or passes on without internallyHandleExceptions.
    static void NotifyProgress(PlainHandler callback, float currentProgress, bool internallyHandleExceptions = true);

    // A new handler linked to `callbacks` with every kind forwarded (unlinked when there is none).
    static std::shared_ptr<Battlefield::GUI::Callbacks<void>> WrapNew(PlainHandler callbacks);
    // `callbacks` itself when it already is a standard handler, else WrapNew(callbacks).
    static std::shared_ptr<Battlefield::GUI::Callbacks<void>> WrapNew(PlainHandler callbacks,
                                                                      bool avoidCreationIfAlreadyACallback);
    // A new Callbacks<T> linked to `callbacks`: typed (the result forwarded) when the handler takes
    // results of type T, else plainly (an outer handler gets plain successes only).
    template <class T, class H>
        requires std::is_convertible_v<H*, Battlefield::GUI::ISuccessFailureHandler<>*>
    static std::shared_ptr<Battlefield::GUI::Callbacks<T>> WrapNew(const std::shared_ptr<H>& callbacks);
    template <class T>
    static std::shared_ptr<Battlefield::GUI::Callbacks<T>> WrapNew(std::nullptr_t);
    // `callbacks` itself when it already is a Callbacks<T>, else a new one with the plain link.
    template <class T, class H>
        requires std::is_convertible_v<H*, Battlefield::GUI::ISuccessFailureHandler<>*>
    static std::shared_ptr<Battlefield::GUI::Callbacks<T>> WrapNew(const std::shared_ptr<H>& callbacks,
                                                                   bool avoidCreationIfAlreadyACallback);
    // A new Callbacks<TOut> linked to a handler of TIn results: typed when it also takes TOut
    // results, else plainly.
    template <class TIn, class TOut, class H>
        requires std::is_convertible_v<H*, Battlefield::GUI::ISuccessFailureHandler<TIn>*>
    static std::shared_ptr<Battlefield::GUI::Callbacks<TOut>> WrapNew(const std::shared_ptr<H>& callbacks);
    template <class TIn, class TOut, class H>
        requires std::is_convertible_v<H*, Battlefield::GUI::ISuccessFailureHandler<TIn>*>
    static std::shared_ptr<Battlefield::GUI::Callbacks<TOut>> WrapNew(const std::shared_ptr<H>& callbacks,
                                                                      bool avoidCreationIfAlreadyACallback);

    // A nested handler whose result reaches `handler` converted; starts, failures and progress reach
    // it through the link.
    template <class TInternal, class TFinal>
    static std::shared_ptr<Battlefield::GUI::Callbacks<TInternal>> NestPreparatoryFunction(
        std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<TFinal>> handler,
        std::function<TFinal(TInternal)> conversionFunction);
    // A nested handler completed by a plain success; the final result is computed only then.
    template <class TFinal>
    static std::shared_ptr<Battlefield::GUI::Callbacks<void>> NestPreparatoryFunction(
        std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<TFinal>> handler,
        std::function<TFinal()> internalFunction);

    // A new handler linked to the button (which still waits with the operation) whose failures the
    // help advisor shows; with the flag the button no longer shows them itself.
    static std::shared_ptr<Battlefield::GUI::Callbacks<void>> HandleFailureWithRiruva(
        Battlefield::GUI::VexlingsButton* caller, bool suppressButtonErrorDisplay = true);
    // Adds the help advisor's error display to the handler's failures (still forwarded); returns it.
    static std::shared_ptr<Battlefield::GUI::Callbacks<void>> HandleFailureWithRiruva(
        std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    // The message joined with the exception's user message, as an error hint of the help advisor.
    static void ShowErrorWithRiruva(const std::string& errorMessage, std::exception_ptr exception);

    // Whether `triggeredCallbacks` is `triggeringCallbacks` or is reached from it through links.
    static bool TriggersTheseCallbacks(const std::shared_ptr<Battlefield::GUI::Callbacks<void>>& triggeringCallbacks,
                                       const std::shared_ptr<Battlefield::GUI::Callbacks<void>>& triggeredCallbacks);

    // "Type.Method:line" of `caller` (a line break before it with `extended`): pass the caller of the
    // operation that asks, taken with vx::SourceLocation::current() at its public entry point.
    static std::string GetCallerMethodDescription(bool extended,
                                                  vx::SourceLocation caller = vx::SourceLocation::current());
    static std::string GetCallerMethodDescription(const std::shared_ptr<Battlefield::GUI::Callbacks<void>>& callback,
                                                  bool extended, bool includeMultipleCoroutines = true,
                                                  vx::SourceLocation caller = vx::SourceLocation::current());
};

template <class T>
void CallbacksExtensions::SucceedWithResult(PlainHandler callback, T result) {
    if (!callback) return;
    try {
        if (auto typed = std::dynamic_pointer_cast<Battlefield::GUI::ISuccessFailureHandler<T>>(callback))
            typed->OnSuccess(std::move(result));
        else
            callback->OnSuccess();
    } catch (...) {
        callback->OnFailure("Unable to complete operation", std::current_exception());
    }
}

template <class T, class H>
    requires std::is_convertible_v<H*, Battlefield::GUI::ISuccessFailureHandler<>*>
std::shared_ptr<Battlefield::GUI::Callbacks<T>> CallbacksExtensions::WrapNew(const std::shared_ptr<H>& callbacks) {
    auto wrapped = std::make_shared<Battlefield::GUI::Callbacks<T>>();
    if constexpr (std::is_convertible_v<H*, Battlefield::GUI::ISuccessFailureHandler<T>*>)
        wrapped->Link(std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<T>>(callbacks), false);
    else
        wrapped->Link(PlainHandler(callbacks), false);
    return wrapped;
}

template <class T>
std::shared_ptr<Battlefield::GUI::Callbacks<T>> CallbacksExtensions::WrapNew(std::nullptr_t) {
    return std::make_shared<Battlefield::GUI::Callbacks<T>>();
}

template <class T, class H>
    requires std::is_convertible_v<H*, Battlefield::GUI::ISuccessFailureHandler<>*>
std::shared_ptr<Battlefield::GUI::Callbacks<T>> CallbacksExtensions::WrapNew(const std::shared_ptr<H>& callbacks,
                                                                             bool avoidCreationIfAlreadyACallback) {
    if (avoidCreationIfAlreadyACallback)
        if (auto existing = std::dynamic_pointer_cast<Battlefield::GUI::Callbacks<T>>(callbacks)) return existing;
    return WrapNew<T>(PlainHandler(callbacks));
}

template <class TIn, class TOut, class H>
    requires std::is_convertible_v<H*, Battlefield::GUI::ISuccessFailureHandler<TIn>*>
std::shared_ptr<Battlefield::GUI::Callbacks<TOut>> CallbacksExtensions::WrapNew(const std::shared_ptr<H>& callbacks) {
    auto wrapped = std::make_shared<Battlefield::GUI::Callbacks<TOut>>();
    if (callbacks) wrapped->template Link<TIn>(callbacks, false);
    return wrapped;
}

template <class TIn, class TOut, class H>
    requires std::is_convertible_v<H*, Battlefield::GUI::ISuccessFailureHandler<TIn>*>
std::shared_ptr<Battlefield::GUI::Callbacks<TOut>> CallbacksExtensions::WrapNew(const std::shared_ptr<H>& callbacks,
                                                                                bool avoidCreationIfAlreadyACallback) {
    if (avoidCreationIfAlreadyACallback)
        if (auto existing = std::dynamic_pointer_cast<Battlefield::GUI::Callbacks<TOut>>(PlainHandler(callbacks)))
            return existing;
    return WrapNew<TIn, TOut>(callbacks);
}

template <class TInternal, class TFinal>
std::shared_ptr<Battlefield::GUI::Callbacks<TInternal>> CallbacksExtensions::NestPreparatoryFunction(
    std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<TFinal>> handler,
    std::function<TFinal(TInternal)> conversionFunction) {
    auto nested = std::make_shared<Battlefield::GUI::Callbacks<TInternal>>();
    nested->Link(PlainHandler(handler), false);
    nested->AddSuccessWithResultHandler(
        [handler, conversion = std::move(conversionFunction)](TInternal result) {
            SucceedWithResult<TFinal>(handler, conversion(std::move(result)));
        },
        true);
    return nested;
}

template <class TFinal>
std::shared_ptr<Battlefield::GUI::Callbacks<void>> CallbacksExtensions::NestPreparatoryFunction(
    std::shared_ptr<Battlefield::GUI::ISuccessFailureHandler<TFinal>> handler, std::function<TFinal()> internalFunction) {
    auto nested = std::make_shared<Battlefield::GUI::Callbacks<TFinal>>();
    nested->Link(handler, false);
    nested->AddSuccessHandler(
        [handler, internal = std::move(internalFunction)] { SucceedWithResult<TFinal>(handler, internal()); }, true);
    return nested;
}

} // namespace Vexlings::Game::Utils
