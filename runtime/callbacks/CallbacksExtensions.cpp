/*
 * Hands start, success, failure and progress reports to a handler that may be missing, and turns
 * what the handler throws into a failure on that same handler; what it throws while taking a
 * failure from Fail is only logged. Wrapping creates a standard handler linked to the outer one or
 * reuses an existing one, and the advisor's error display can then be added to its failures. The
 * rest follows links from handler to handler and builds a short caller text from a source
 * location. No state is kept here: it lives in the handlers.
 */
#include "runtime/callbacks/CallbacksExtensions.h"

#include "runtime/InterfaceHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/IErrorMessageHandler.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/core/Debug.h"

#include <string_view>

namespace Vexlings::Game::Utils {

using Battlefield::GUI::Callbacks;
using Battlefield::GUI::ISuccessFailureHandler;

void CallbacksExtensions::Start(PlainHandler callback, bool internallyHandleExceptions) {
    if (!callback) return;
    if (!internallyHandleExceptions) {
        callback->OnStart();
        return;
    }
    try {
        callback->OnStart();
    } catch (...) {
        // OnFailure is called directly and not through Fail, so an exception it throws itself
        // still reaches the caller, even with internallyHandleExceptions. Succeed and
        // NotifyProgress behave the same way.
        callback->OnFailure("Unable to start operation", std::current_exception());
    }
}

void CallbacksExtensions::Succeed(PlainHandler callback) {
    if (!callback) return;
    try {
        callback->OnSuccess();
    } catch (...) {
        callback->OnFailure("Unable to complete operation", std::current_exception());
    }
}

void CallbacksExtensions::Fail(PlainHandler callback, const std::string& message, std::exception_ptr e) noexcept {
    if (!callback) return;
    try {
        callback->OnFailure(message, e);
    } catch (...) {
        const std::exception_ptr handling = std::current_exception();
        // Formatting and logging can throw too, and an exception leaving a noexcept function ends
        // the program, so this step has its own try.
        try {
            // The two messages are outside text: they are arguments, never the format.
            Engine::Debug::LogException(vx::Exception(
                vx::Format("Unable to properly handle an error:\nHandling exception: {0}\nInital exception: {1}",
                           vx::DescribeException(handling), vx::DescribeException(e)),
                handling));
        } catch (...) {
            // Reporting a failure never fails its caller.
        }
    }
}

void CallbacksExtensions::NotifyProgress(PlainHandler callback, float currentProgress, bool internallyHandleExceptions) {
    if (!callback) return;
    if (!internallyHandleExceptions) {
        callback->OnProgressChanged(currentProgress);
        return;
    }
    try {
        callback->OnProgressChanged(currentProgress);
    } catch (...) {
        callback->OnFailure("Unable to notify progress correctly", std::current_exception());
    }
}

std::shared_ptr<Callbacks<void>> CallbacksExtensions::WrapNew(PlainHandler callbacks) {
    auto wrapped = std::make_shared<Callbacks<void>>();
    if (callbacks) wrapped->Link(std::move(callbacks), false);
    return wrapped;
}

std::shared_ptr<Callbacks<void>> CallbacksExtensions::WrapNew(PlainHandler callbacks,
                                                              bool avoidCreationIfAlreadyACallback) {
    // A Callbacks<T> derives from Callbacks<void> and is returned as it is, so handlers added to
    // the result land on the caller's own object. A null handler fails the cast and gets a new,
    // unlinked one.
    if (avoidCreationIfAlreadyACallback)
        if (auto existing = std::dynamic_pointer_cast<Callbacks<void>>(callbacks)) return existing;
    return WrapNew(std::move(callbacks));
}

std::shared_ptr<Callbacks<void>> CallbacksExtensions::HandleFailureWithRiruva(Battlefield::GUI::VexlingsButton* caller,
                                                                               bool suppressButtonErrorDisplay) {
    PlainHandler button = caller ? InterfaceHooks::HandlerOf(caller) : nullptr;
    // button is copied, not moved, because the cast below still needs it. Without a caller it is
    // null: the result is then an unlinked handler and there is no display to switch off.
    auto wrapped = WrapNew(button, true);
    if (suppressButtonErrorDisplay)
        if (auto display = std::dynamic_pointer_cast<Battlefield::GUI::IErrorMessageHandler>(button))
            display->SetErrorMessageHandlingEnabled(false);
    return HandleFailureWithRiruva(std::move(wrapped));
}

std::shared_ptr<Callbacks<void>> CallbacksExtensions::HandleFailureWithRiruva(std::shared_ptr<Callbacks<void>> callbacks) {
    if (!callbacks) return callbacks;
    callbacks->AddFailureHandler(
        Callbacks<void>::FailureAction::FromCallable("CallbacksExtensions.ShowErrorWithRiruva", &ShowErrorWithRiruva));
    return callbacks;
}

void CallbacksExtensions::ShowErrorWithRiruva(const std::string& errorMessage, std::exception_ptr exception) {
    InterfaceHooks::ShowAdvisorErrorDisplay(exception, errorMessage);
}

bool CallbacksExtensions::TriggersTheseCallbacks(const std::shared_ptr<Callbacks<void>>& triggeringCallbacks,
                                                 const std::shared_ptr<Callbacks<void>>& triggeredCallbacks) {
    // Follows LinkedHandler() only, in one direction: with A linked to B and B to C, A triggers C
    // but C does not trigger A. The walk relies on the links not forming a ring.
    if (!triggeringCallbacks || !triggeredCallbacks) return false;
    const ISuccessFailureHandler<>* wanted = triggeredCallbacks.get();
    const Callbacks<void>* current = triggeringCallbacks.get();
    while (current) {
        if (current == wanted) return true;
        const ISuccessFailureHandler<>* next = current->LinkedHandler().get();
        if (!next) return false;
        current = dynamic_cast<const Callbacks<void>*>(next);
        // A handler of another kind ends the walk, but is still compared.
        if (!current) return next == wanted;
    }
    return false;
}

namespace {

// "Type.Method" from a compiler function signature such as "void Ns::Type::Method(int) const".
std::string DeclaringTypeAndMethod(std::string_view name) {
    // The parameter list goes first, since the search for the last space would otherwise stop
    // inside it or before a trailing "const". The example shrinks to "void Ns::Type::Method", then
    // to "Ns::Type::Method".
    if (const auto paren = name.find('('); paren != std::string_view::npos) name = name.substr(0, paren);
    if (const auto space = name.rfind(' '); space != std::string_view::npos) name = name.substr(space + 1);
    std::size_t start = 0;
    // Keeps the last two parts: in "Ns::Type::Method" last is 8 and previous is 2, so start is 4.
    // "Type::Method" has no earlier separator and stays whole. The test last > 0 keeps last - 1
    // from wrapping around.
    if (const std::size_t last = name.rfind("::"); last != std::string_view::npos && last > 0) {
        const std::size_t previous = name.rfind("::", last - 1);
        start = previous == std::string_view::npos ? 0 : previous + 2;
    }
    return vx::DottedName(name.substr(start));
}

std::string_view FileNameWithoutFolders(std::string_view path) {
    // Either slash counts as a separator, so "ui/Menu.cpp" gives "Menu.cpp"; a path without one is
    // returned unchanged.
    if (const auto slash = path.find_last_of("/\\"); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    return path;
}

} // namespace

std::string CallbacksExtensions::GetCallerMethodDescription(bool extended, vx::SourceLocation caller) {
    const std::string name = DeclaringTypeAndMethod(caller.function_name());
    // Must come before name.front() below, which needs a non-empty name.
    if (name.empty()) return "<First method of the stack>";
    std::string text = vx::Format("{0}{1}:{2}", extended ? "\n" : "", name, caller.line());
    // A generated operation name says little by itself, nor does a bare one where the compiler
    // gives no declaring type: the file tells where it was written. The extended text never takes it.
    if (!extended && (name.front() == '<' || !vx::kSourceLocationHasSignature))
        text += ":" + std::string(FileNameWithoutFolders(caller.file_name()));
    return text;
}

std::string CallbacksExtensions::GetCallerMethodDescription(const std::shared_ptr<Callbacks<void>>& /*callback*/,
                                                            bool extended, bool /*includeMultipleCoroutines*/,
                                                            vx::SourceLocation caller) {
    // caller is passed on explicitly, because the default argument would be evaluated at this call
    // instead of at the operation's entry point.
    return GetCallerMethodDescription(extended, caller);
}

} // namespace Vexlings::Game::Utils
