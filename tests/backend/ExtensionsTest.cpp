/*
 * Checks how an error and a context string become the one text shown to the player, and how a
 * user-friendly exception is found in an error. A table of rows goes through GetUserMessage, each
 * with its exact expected text. The lookup is then tried without an error, with an ordinary
 * exception and with a time-out, which comes back as a ConnectivityException.
 */
#include "backend/Extensions.h"

#include "utils/exceptions/ConnectivityException.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include "base/errors/Exception.h"
#include "base/errors/SocketException.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::ApiProxy::Extensions;

// Its technical text is the fixed word "technical", which no expected text contains, so a row
// fails if that text leaks to the player.
class Friendly final : public Vexlings::Exceptions::UserFriendlyException {
public:
    explicit Friendly(std::optional<std::string> userMessage) : UserFriendlyException("technical", std::move(userMessage)) {}
};

TEST(ExtensionsTest, TheUserTextJoinsTheContextWithTheUserMessageAndEndsWithAFullStop) {
    const std::string connection = Extensions::CONNECTION_PROBLEMS_TEXT;
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::string context;
        std::string text;
    };
    // Joining depends on how the context ends: "Cannot rename" gets ". " before the user message,
    // while "Cannot rename\n" keeps its line break as the separator. The trailing breaks of "Name
    // taken\n\n" are dropped before the full stop is added.
    const Case cases[] = {
        {"a time-out without a context", std::make_exception_ptr(vx::TimeoutException()), "",
         "An error has occurred. " + connection},
        {"a time-out with a context", std::make_exception_ptr(vx::TimeoutException()), "Unable to login.",
         "Unable to login. " + connection},
        {"a user message after the context", std::make_exception_ptr(Friendly("Name taken")), "Cannot rename",
         "Cannot rename. Name taken."},
        {"a user message alone", std::make_exception_ptr(Friendly("Name taken")), "...", "Name taken."},
        {"a context after a line break", std::make_exception_ptr(Friendly("Name taken\n\n")), "Cannot rename\n",
         "Cannot rename\nName taken."},
        {"a blank user message", std::make_exception_ptr(Friendly(std::nullopt)), "Cannot rename", "Cannot rename."},
        {"an exclamation stays", std::make_exception_ptr(vx::Exception("x")), "Done!", "Done!"},
        {"no user-friendly error", std::make_exception_ptr(vx::Exception("x")), "", "An error has occurred."},
        {"an unknown host", std::make_exception_ptr(vx::Exception("No such host is known")), "", connection},
        // The connection text is its own context here, and is said once.
        {"a socket error without a context", std::make_exception_ptr(vx::SocketException("reset")), "", connection},
        {"a socket error with a context", std::make_exception_ptr(vx::SocketException("reset")), "Unable to login.",
         "Unable to login. " + connection},
        {"leading full stops go", nullptr, ". . Retry", "Retry."},
    };
    for (const Case& c : cases) EXPECT_EQ(Extensions::GetUserMessage(c.error, c.context), c.text) << c.name;
    // A context of only full stops and spaces counts as empty, so without an error the generic
    // message is left.
    EXPECT_EQ(Extensions::GetUserMessage(nullptr, ". ."), Vexlings::Exceptions::UserFriendlyException::GENERIC_ERROR_MESSAGE());

    std::exception_ptr found;
    EXPECT_FALSE(Extensions::TryGetUserFriendlyException(nullptr, found));
    EXPECT_FALSE(Extensions::TryGetUserFriendlyException(std::make_exception_ptr(vx::Exception("x")), found));
    // Fatal on failure, because rethrowing a null pointer below would be undefined.
    ASSERT_TRUE(Extensions::TryGetUserFriendlyException(std::make_exception_ptr(vx::TimeoutException()), found));
    try {
        std::rethrow_exception(found);
    } catch (const Vexlings::Exceptions::ConnectivityException& e) {
        EXPECT_EQ(e.Category(), Vexlings::Exceptions::ExceptionCategory::ConnectionIssues);
        EXPECT_EQ(e.UserMessage(), connection);
    }
}

} // namespace
