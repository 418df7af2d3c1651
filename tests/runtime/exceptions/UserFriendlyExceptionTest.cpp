/*
 * Builds several kinds of user-friendly exception and checks the technical message, the optional
 * text for the player and the category that each one reports. The first test runs a table of
 * factories through one loop, so one set of checks covers those kinds through their common base.
 * The other two cover the texts filled in when an argument or an environment setting is absent.
 * The last test changes the process environment and clears its variable again at the end.
 */
#include "runtime/exceptions/UserFriendlyException.h"

#include "engine/platform/BuildSettings.h"
#include "utils/exceptions/ConnectivityException.h"
#include "utils/exceptions/DesignerException.h"
#include "utils/exceptions/EntityNotFoundException.h"
#include "utils/exceptions/IncorrectParameterException.h"
#include "utils/exceptions/PhysicsDiscrepanciesException.h"
#include "utils/exceptions/PhysicsException.h"
#include "runtime/exceptions/UnallowedOperationException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using namespace Vexlings::Exceptions;

TEST(UserFriendlyExceptionTest, KindsCarryTheirMessagesAndCategories) {
    struct Case {
        const char* name;
        // Returns the base pointer, so the loop sees what a handler that knows only the base class
        // would see.
        std::function<std::shared_ptr<UserFriendlyException>()> make;
        std::string message;
        // Empty means that the exception offers no text for the player, which is distinct from
        // offering an empty string.
        std::optional<std::string> userMessage;
        ExceptionCategory category;
    };
    auto inner = std::make_exception_ptr(vx::TimeoutException());
    // Some constructors build the message from their arguments: match 812 with "damage differs"
    // must give "Match: 812] damage differs".
    const Case cases[] = {
        {"connectivity", [] { return std::make_shared<ConnectivityException>("socket closed"); }, "socket closed",
         std::nullopt, ExceptionCategory::ConnectionIssues},
        {"connectivity+inner", [&] { return std::make_shared<ConnectivityException>("no hub", inner, "Offline"); },
         "no hub", "Offline", ExceptionCategory::ConnectionIssues},
        {"designer", [] { return std::make_shared<DesignerException>("overlap", "Blocks overlap"); }, "overlap",
         "Blocks overlap", ExceptionCategory::Generic},
        {"incorrect parameter", [] { return std::make_shared<IncorrectParameterException>("name", "Too short"); },
         "Invalid parameter specified: 'name'", "Too short", ExceptionCategory::WrongInput},
        {"discrepancies", [] { return std::make_shared<PhysicsDiscrepanciesException>(812, "damage differs"); },
         "Match: 812] damage differs", std::nullopt, ExceptionCategory::Generic},
        {"physics", [] { return std::make_shared<PhysicsException>(-1, "body lost", "Oops"); },
         "Match: -1] body lost", "Oops", ExceptionCategory::Generic},
        {"unallowed", [] { return std::make_shared<UnallowedOperationException>("twice"); }, "twice", std::nullopt,
         ExceptionCategory::Generic},
        {"entity with id", [] { return std::make_shared<EntityNotFoundException>("Player", 17, "Gone"); },
         "Cannot find the requested Player (id: 17).", "Gone", ExceptionCategory::Generic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = c.make();
        EXPECT_EQ(e->Message(), c.message);
        EXPECT_EQ(e->UserMessage(), c.userMessage);
        EXPECT_EQ(e->Category(), c.category);
        // Read through the interface too, since a category that did not override the interface's
        // method could pass the check above and fail here.
        EXPECT_EQ(static_cast<const ICategorizedException&>(*e).Category(), c.category);
    }
    // Exception pointers compare equal only when they refer to the same exception object, so an
    // equivalent new timeout would not pass.
    EXPECT_EQ(ConnectivityException("no hub", inner).InnerException(), inner);
}

TEST(UserFriendlyExceptionTest, EntityNotFoundWithoutIdOrUserMessage) {
    EntityNotFoundException e("Fortress");
    // Without an id the parentheses stay, with nothing after the colon.
    EXPECT_EQ(e.Message(), "Cannot find the requested Fortress (id: ).");
    EXPECT_EQ(e.UserMessage(), "Cannot find requested Fortress");
    EXPECT_EQ(e.Category(), ExceptionCategory::Generic);
    // The pointer is made from the concrete type, so the reported name is that of the derived
    // class.
    EXPECT_EQ(vx::ExceptionTypeName(std::make_exception_ptr(e)), "Vexlings.Exceptions.EntityNotFoundException");
}

TEST(UserFriendlyExceptionTest, GenericMessageUsesSupportAddressSetting) {
    const std::string prefix =
        "An error has occurred. Please try again in a few moments. <small>If the problem persists, please use the "
        "Bug Report button or write us at ";
    ::unsetenv("VEXLINGS_SUPPORT_EMAIL");
    EXPECT_EQ(UserFriendlyException::GENERIC_ERROR_MESSAGE(), prefix + "support@vexlings.example</small>");

    ::setenv("VEXLINGS_SUPPORT_EMAIL", "help@example.org", 1);
    // The second call must read the variable again; an address cached by the first call would fail
    // here.
    EXPECT_EQ(UserFriendlyException::GENERIC_ERROR_MESSAGE(), prefix + "help@example.org</small>");
    ::unsetenv("VEXLINGS_SUPPORT_EMAIL");
}

} // namespace
