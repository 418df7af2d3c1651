#include "ui/toolkit/advisor/Riruva.h"

#include "runtime/callbacks/Callbacks.h"
#include "utils/exceptions/ConnectivityException.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;

class Refused final : public Vexlings::Exceptions::UserFriendlyException {
public:
    Refused() : UserFriendlyException("refused by the server", std::string("Not enough gems"), nullptr,
                                      Vexlings::Exceptions::ExceptionCategory::WrongInput) {}
};

TEST(RiruvaTest, ErrorsShowTheirUserTextOncePerCategoryAndAreLogged) {
    Vexlings::Testing::HeadlessGame game;
    Riruva::ShowError(std::make_exception_ptr(Refused()), "Unable to buy the race");
    auto hint = Riruva::HintCurrentlyShown();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Type(), Hint::HintType::Error);
    EXPECT_EQ(hint->Text(), "Unable to buy the race. Not enough gems.");
    EXPECT_EQ(hint->Name(), "WrongInput") << "locked by the error's category";
    EXPECT_TRUE(game.Log().Contains("Riruva displayed error message: Unable to buy the race. Not enough gems."));
    EXPECT_TRUE(game.Log().Contains("refused by the server"));

    // A second error of the category is skipped while the first is on screen, its handler failed.
    auto callbacks = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<>>();
    std::string skipped;
    callbacks->AddFailureHandler([&](std::string message, std::exception_ptr) { skipped = message; });
    Riruva::Show("Another one", "", Hint::HintType::Error, false, nullptr, "WrongInput", callbacks);
    EXPECT_EQ(Riruva::HintCurrentlyShown(), hint);
    EXPECT_EQ(skipped, "Skipping hint to display since there's another one of the same category (WrongInput) already being "
                       "shown. Skipped message: Another one");

    // A blank text becomes the generic one; small print is dropped in the balloon.
    Riruva::HideLastError();
    EXPECT_FALSE(Riruva::IsHintBeingShown());
    ::setenv("VEXLINGS_SUPPORT_EMAIL", "advisor@vexlings.test", 1);
    Riruva::ShowError(std::string("  "));
    ::unsetenv("VEXLINGS_SUPPORT_EMAIL");
    ASSERT_TRUE(Riruva::IsHintBeingShown());
    EXPECT_EQ(Riruva::HintCurrentlyShown()->Text(),
              "An error has occurred. Please try again in a few moments. If the problem persists, please use the Bug "
              "Report button or write us at advisor@vexlings.test");
    // A time-out is a connection problem, locked by that category.
    Riruva::HideLastError(std::string("Generic"));
    EXPECT_TRUE(Riruva::IsHintBeingShown()) << "only an error of that name closes";
    Riruva::HideLastError();
    Riruva::ShowError(std::make_exception_ptr(vx::TimeoutException()), "");
    EXPECT_EQ(Riruva::HintCurrentlyShown()->Text(),
              "An error has occurred. We're experiencing some connection problems.. please ensure your internet "
              "connection is ok.");
    EXPECT_EQ(Riruva::HintCurrentlyShown()->Name(), "One-shot hint") << "a time-out carries no category of its own";
}

} // namespace
