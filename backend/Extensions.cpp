/*
 * Turns a caught exception into the text shown to the player. TryGetUserFriendlyException looks
 * for an exception meant for the player, translating connection failures and unwrapping server
 * errors. GetUserMessage joins its message to the caller's context and tidies the punctuation.
 * Types are tested by throwing the exception again and catching it.
 */
#include "backend/Extensions.h"

#include "backend/ApiServerSideException.h"
#include "base/errors/SocketException.h"

#include "utils/exceptions/ConnectivityException.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include "base/errors/Exception.h"

#include <typeinfo>

namespace Vexlings::Game::ApiProxy {

// Serves both as the context for a socket failure and as the user message of the
// ConnectivityException, which lets GetUserMessage notice the repetition.
const char* const Extensions::CONNECTION_PROBLEMS_TEXT =
    "We're experiencing some connection problems.. please ensure your internet connection is ok.";

namespace {

// The pointer must not be null, as rethrowing a null one is undefined; callers check first.
bool IsSocketOrTimeout(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const vx::TimeoutException&) {
        return true;
    } catch (const vx::SocketException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The client exception an API error body was mapped to; none for any other error.
std::exception_ptr ServerSideException(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const ApiServerSideException& serverSide) {
        return serverSide.ServerSideException();
    } catch (...) {
        return nullptr;
    }
}

// The second argument is a set of characters, not a suffix: "Failed. . " trimmed of ". " gives
// "Failed", and a text made only of them gives an empty one.
std::string TrimEnd(std::string text, const char* characters) {
    std::size_t end = text.find_last_not_of(characters);
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Leaves timeouts out, unlike IsSocketOrTimeout, so a timeout without a context starts from the
// general text.
bool IsSocket(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const vx::SocketException&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

bool Extensions::TryGetUserFriendlyException(const std::exception_ptr& e, std::exception_ptr& userFriendlyException) {
    // Cleared first, so a false result always leaves it null. On true it may hold a different
    // exception from the one passed in.
    userFriendlyException = nullptr;
    if (!e) return false;
    std::exception_ptr current = e;
    if (IsSocketOrTimeout(current))
        current = std::make_exception_ptr(
            Exceptions::ConnectivityException(vx::ExceptionMessage(current), std::string(CONNECTION_PROBLEMS_TEXT)));
    else if (std::exception_ptr inner = ServerSideException(current))
        current = inner;
    try {
        // Classes derived from UserFriendlyException match as well, and the pointer keeps their
        // full type.
        std::rethrow_exception(current);
    } catch (const Exceptions::UserFriendlyException&) {
        userFriendlyException = current;
        return true;
    } catch (...) {
        return false;
    }
}

// The context "Login failed." and the message "Wrong name" give "Login failed. Wrong name."; a
// null exception and no context give "An error has occurred."
std::string Extensions::GetUserMessage(const std::exception_ptr& exception, const std::string& errorContext) {
    std::string text = errorContext;
    if (text.empty())
        text = exception && (IsSocket(exception) || vx::ExceptionMessage(exception) == "No such host is known")
                   ? CONNECTION_PROBLEMS_TEXT
                   : "An error has occurred";
    std::exception_ptr found;
    if (TryGetUserFriendlyException(exception, found)) {
        std::string userMessage;
        try {
            std::rethrow_exception(found);
        } catch (const Exceptions::UserFriendlyException& friendly) {
            userMessage = friendly.UserMessage().value_or("");
        }
        std::string context = TrimEnd(text, ". ");
        // A connection failure without a context made the connection text its context already:
        // it is said once.
        if (context.empty() || context == TrimEnd(userMessage, ". ")) {
            text = userMessage;
        } else {
            text = context;
            // A context ending in a line break keeps the message on its own line, without ". "
            // between them. If the message is empty, the break left at the end is trimmed below.
            if (context.back() != '\n' && !IsBlank(userMessage)) text += ". ";
            text += userMessage;
            text = TrimEnd(text, "\n");
        }
    }
    // A single space is left without a full stop; the step below reduces it to nothing.
    if (!text.empty() && text != " ") {
        char last = text.back();
        if (last != '.' && last != '!' && last != '?') text += '.';
    }
    // Drops leading dots and spaces, so ". Try again." becomes "Try again." and a text of dots
    // alone becomes empty and gives way to the generic message.
    std::size_t start = text.find_first_not_of(". ");
    text = start == std::string::npos ? std::string() : text.substr(start);
    if (text.empty()) text = Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE();
    return text;
}

} // namespace Vexlings::Game::ApiProxy
