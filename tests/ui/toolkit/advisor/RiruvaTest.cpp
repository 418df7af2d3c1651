#include "ui/toolkit/advisor/Riruva.h"

#include "runtime/callbacks/Callbacks.h"
#include "utils/exceptions/ConnectivityException.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/advisor/TalkingTavvo.h"
#include "tests/support/HeadlessGame.h"

#include "engine/core/math/Quaternion.h"
#include "engine/core/scene/SceneObject.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Battlefield::GUI::HintCollection;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Exceptions::ExceptionCategory;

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
    EXPECT_EQ(hint->Type, Hint::HintType::Error);
    EXPECT_EQ(hint->Message, "Unable to buy the race. Not enough gems.");
    EXPECT_EQ(hint->gameObject()->name(), "WrongInput") << "locked by the error's category";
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
    EXPECT_EQ(Riruva::HintCurrentlyShown()->Message,
              "An error has occurred. Please try again in a few moments. If the problem persists, please use the Bug "
              "Report button or write us at advisor@vexlings.test");
    // A time-out is a connection problem, locked by that category.
    Riruva::HideLastError(Vexlings::Exceptions::ExceptionCategory::Generic);
    EXPECT_TRUE(Riruva::IsHintBeingShown()) << "only an error of that name closes";
    Riruva::HideLastError();
    Riruva::ShowError(std::make_exception_ptr(vx::TimeoutException()), "");
    EXPECT_EQ(Riruva::HintCurrentlyShown()->Message,
              "An error has occurred. We're experiencing some connection problems.. please ensure your internet "
              "connection is ok.");
    EXPECT_EQ(Riruva::HintCurrentlyShown()->gameObject()->name(), "One-shot hint") << "a time-out carries no category of its own";
}


class Unreachable final : public Vexlings::Exceptions::UserFriendlyException {
public:
    Unreachable() : UserFriendlyException("no route", std::string("The server cannot be reached"), nullptr,
                                          ExceptionCategory::ConnectionIssues) {}
};

// The advisor as the game makes it, from its interface template, in a headless game whose frames
// play the mascot's animations; scene hints are built as a scene holds them.
class AdvisorTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<Vexlings::Testing::HeadlessGame>(); }
    void TearDown() override {
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        game.reset();
    }
    // A collection on a root object with one section of hints (one message each).
    vx::ObjectRef<HintCollection> Collection(const std::string& section, const std::vector<std::string>& messages) {
        auto root = Engine::SceneObject::Create("Hints");
        auto collection = root->AddComponent<HintCollection>();
        auto group = Engine::SceneObject::Create(section, root.get());
        for (std::size_t i = 0; i < messages.size(); ++i) {
            auto hint = Engine::SceneObject::Create("Hint " + std::to_string(i + 1), group.get())->AddComponent<Hint>();
            hint->Message = messages[i];
        }
        return collection;
    }
    void LogIn(const std::string& name, int experience = 0) {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetName(name);
        player->ExperiencePoints = experience;
        AuthenticationManager::SetLoggedInPlayer(player);
    }
    // Frames until the mascot has put the shown hint on screen.
    bool Displayed() {
        return game->RunUntil(
            [] {
                const auto hint = Riruva::HintCurrentlyShown();
                return hint.alive() && hint->CurrentStatus == Hint::HintDisplayStatus::CurrentlyDisplayed;
            },
            60);
    }
    std::string Said() { return Riruva::CurrentHintMessage().value_or("<nothing>"); }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

// At most one error of a category is on screen: a second of the same category is skipped, one of
// another category replaces it, and hiding by category closes only that category's error.
TEST_F(AdvisorTest, ErrorsOfOneCategoryAreSkippedAndAnotherCategoryReplacesThem) {
    Riruva::ShowError(std::make_exception_ptr(Refused()), "Unable to buy");
    ASSERT_TRUE(Displayed());
    const auto first = Riruva::HintCurrentlyShown();
    Riruva::ShowError(std::make_exception_ptr(Refused()), "Unable to buy again");
    EXPECT_EQ(Riruva::HintCurrentlyShown(), first) << "same category: skipped";
    EXPECT_TRUE(game->Log().Contains("Skipping hint to display since there's another one of the same category (WrongInput)"));
    EXPECT_EQ(Said(), "Unable to buy. Not enough gems.");

    Riruva::ShowError(std::make_exception_ptr(Unreachable()), "Unable to join");
    ASSERT_TRUE(Displayed());
    EXPECT_EQ(Riruva::HintCurrentlyShown()->gameObject()->name(), "ConnectionIssues") << "another category replaces it";
    EXPECT_EQ(Said(), "Unable to join. The server cannot be reached.");

    Riruva::HideLastError(ExceptionCategory::WrongInput);
    EXPECT_TRUE(Riruva::IsHintBeingShown()) << "a WrongInput hiding leaves a connection error";
    Riruva::HideLastError(ExceptionCategory::ConnectionIssues);
    EXPECT_FALSE(Riruva::IsHintBeingShown());
    // Neither form touches an information hint.
    Riruva::Show("Tap the race to choose it", "", Hint::HintType::Info, false, nullptr, {});
    Riruva::HideLastError(ExceptionCategory::ConnectionIssues);
    Riruva::HideLastError();
    EXPECT_TRUE(Riruva::IsHintBeingShown());
    // The advisor leaves once its mascot has gone.
    Riruva::Close();
    EXPECT_TRUE(game->RunUntil([] { return !Riruva::Singleton()->gameObject()->activeSelf(); }, 60));
}

// A message split with "||" needs one proceed per part, the chain's next hint only after the last
// part; the chain's handler succeeds once the chain closes.
TEST_F(AdvisorTest, ChainedMessagesWaitForEachProceed) {
    auto hints = Collection("Help", {"First part||Second part||Third part", "Next hint"});
    hints->Initialize();
    (*hints)["Help"]->Title = "Welcome";
    bool succeeded = false;
    auto callbacks = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<>>([&] { succeeded = true; });
    Riruva::Show((*hints)["Help"], callbacks);
    ASSERT_TRUE(Displayed());
    const auto tavvo = Riruva::Singleton()->_tavvo;
    EXPECT_EQ(Said(), "First part");
    EXPECT_EQ(tavvo->_title->text(), "Welcome");
    for (const char* part : {"Second part", "Third part"}) {
        Riruva::ProceedAfterExternalEvent();
        game->RunFrames(2);
        EXPECT_EQ(Said(), part);
        EXPECT_EQ(tavvo->_title->text(), "") << "only the first part carries the title";
        EXPECT_EQ(Riruva::HintCurrentlyShown().get(), (*hints)["Help"]);
    }
    Riruva::ProceedAfterExternalEvent();
    ASSERT_TRUE(Displayed());
    EXPECT_EQ(Said(), "Next hint");
    EXPECT_FALSE(succeeded);
    Riruva::ProceedAfterExternalEvent();
    EXPECT_FALSE(Riruva::IsHintBeingShown());
    game->RunFrames(2);
    EXPECT_TRUE(succeeded);
}

// The step dots of a section of four: the whole section's fill and turn, and one more passed dot
// at each step.
TEST_F(AdvisorTest, StepDotsFollowTheSection) {
    auto hints = Collection("Tour", {"One", "Two", "Three", "Four"});
    Riruva::Show((*hints)["Tour"]);
    for (float completed : {0.05f, 0.1f, 0.15f, 0.2f}) {
        ASSERT_TRUE(Displayed());
        Riruva* advisor = Riruva::Singleton();
        EXPECT_FLOAT_EQ(advisor->ProgressFill(), 0.2f);
        EXPECT_NEAR(advisor->_progress->gameObject()->transform().localEulerAngles().z, 81.0f, 1e-3f);
        EXPECT_TRUE(advisor->_progress->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(advisor->CompletedStepsFill(), completed);
        Riruva::ProceedAfterExternalEvent();
    }
    EXPECT_FALSE(Riruva::IsHintBeingShown());
}

// A hint is formatted once, with the player's name and the parameters as arguments: a name or a
// parameter with braces is shown as it is and leaves the rest of the hint intact.
TEST_F(AdvisorTest, ANameWithBracesNeitherBreaksNorAltersTheHint) {
    struct Case {
        const char* name;
        const char* message;
        std::vector<std::string> parameters;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"{1}}{0", "Welcome back, {0}!", {}, "Welcome back, {1}}{0!"},
        {"{0}", "Welcome back, {0}! {1} coins are waiting.", {"{2}"}, "Welcome back, {0}! {2} coins are waiting."},
        {"Tavvo", "Hello {0}, you are level {1}.", {"3"}, "Hello Tavvo, you are level 3."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogIn(c.name);
        auto hints = Collection("Intro", {c.message});
        Hint* hint = (*hints)["Intro"];
        hint->FormatMessageWithName = true;
        Riruva::Show(hint, c.parameters);
        ASSERT_TRUE(Displayed());
        EXPECT_EQ(Said(), c.shown);
        EXPECT_EQ(hint->Message, c.message) << "the configured text stays as written";
        Riruva::Close();
        Engine::DestroyImmediate(hints->gameObject());
    }
}

// Proceeding waits for the hint's minimum time, unless the hint has buttons of its own; the back
// button proceeds only from hints that take balloon clicks.
TEST_F(AdvisorTest, ProceedingWaitsForTheMinimumTimeAndTheBackButtonForBalloonClicks) {
    auto hints = Collection("Help", {"Read this first", "Then this"});
    Hint* first = (*hints)["Help"];
    first->MinWaitBeforeProceeding = 2.0f;
    Riruva::Show(first);
    ASSERT_TRUE(Displayed());
    Riruva::ProceedAfterExternalEvent();
    EXPECT_EQ(Riruva::HintCurrentlyShown().get(), first) << "too early";
    game->Driver().RunSeconds(2.1);
    EXPECT_TRUE(Riruva::HandleBackButtonClick());
    ASSERT_TRUE(Displayed());
    EXPECT_EQ(Said(), "Then this");

    Hint* second = Riruva::HintCurrentlyShown().get();
    second->ProceedOnBaloonClick = false;
    EXPECT_FALSE(Riruva::HandleBackButtonClick());
    EXPECT_EQ(Riruva::HintCurrentlyShown().get(), second);
    // Closing by an unrelated name leaves it; by the group's name closes it.
    Riruva::Close("Somewhere else");
    EXPECT_TRUE(Riruva::IsHintBeingShown());
    Riruva::Close("Help");
    EXPECT_FALSE(Riruva::IsHintBeingShown());
}

// A pointer recorded pointing backwards is stored mirrored; one recorded at 0 degrees is kept.
TEST_F(AdvisorTest, APointerRecordedBackwardsIsStoredMirrored) {
    auto target = Engine::SceneObject::Create("Target")->AddComponent<Engine::RectTransform>();
    struct Case {
        float rotation;
        float stored;
        float scaleX;
    };
    for (const Case c : {Case{150.0f, 64.96f, -1.0f}, Case{0.0f, 0.0f, 1.0f}}) {
        auto hint = Engine::SceneObject::Create("Pointing hint")->AddComponent<Hint>();
        hint->TargetGameObject = target;
        hint->gameObject()->transform().SetLocalRotation(Engine::Quaternion::Euler(Engine::Vector3(0.0f, 0.0f, c.rotation)));
        hint->Pointer.UpdateParameters(*hint);
        float stored = hint->Pointer.Rotation;
        if (stored > 180.0f) stored -= 360.0f;
        EXPECT_NEAR(stored, c.stored, 1e-3f) << c.rotation;
        EXPECT_FLOAT_EQ(hint->Pointer.Scale.x, c.scaleX) << c.rotation;
    }
}

} // namespace
