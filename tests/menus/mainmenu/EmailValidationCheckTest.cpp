// The recovery e-mail reminder of the hub's start-up, with a player logged in on the development
// backend: which accounts it speaks to and with which hint, its button that opens the password
// form, and its button that has the confirmation e-mail sent again and moves the advisor on.

#include "menus/mainmenu/EmailValidationCheck.h"

#include "backend/AuthenticationManager.h"
#include "backend/LoginFormType.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Menu::AuthenticationPanel;
using Vexlings::Game::Menu::EmailValidationCheck;
using Vexlings::Game::Menu::LoginFormType;

class EmailValidationCheckTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        const auto& account = backend->Account(0);
        AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(account.UserName, account.Password, nullptr);
        ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    }
    // Runs the check for an account in that state; the handler counts its completions.
    std::shared_ptr<Callbacks<void>> Check(bool password, const std::string& email, bool confirmed) {
        auto player = AuthenticationManager::LoggedInPlayer();
        player->IsPasswordProtected = password;
        player->RecoveryEmail = email;
        player->RecoveryEmailConfirmed = confirmed;
        Riruva::Close();
        game->RunFrames(2);
        auto step = std::make_shared<Callbacks<void>>();
        step->AddSuccessHandler([this] { ++completions; });
        EmailValidationCheck::CheckEmailValidity(step);
        game->RunFrames(2);
        return step;
    }
    int completions = 0;
};

TEST_F(EmailValidationCheckTest, OnlyAProtectedAccountWithoutAConfirmedAddressIsReminded) {
    struct Row {
        const char* name;
        bool password;
        std::string email;
        bool confirmed;
        const char* hint;
    };
    const Row rows[] = {
        {"no password", false, "", false, nullptr},
        {"a confirmed address", true, "vex@example.org", true, nullptr},
        {"no address", true, " ", false, "RecoveryEmailMissing"},
        {"an address not confirmed", true, "vex@example.org", false, "RecoveryEmailValidationPending"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto step = Check(row.password, row.email, row.confirmed);
        const auto shown = Riruva::HintCurrentlyShown();
        EXPECT_EQ(shown.alive() ? shown->gameObjectPtr()->name() : std::string(), row.hint ? row.hint : "");
        // Nothing shown: the step was never started and is left to the queue; shown: it waits
        // for the player.
        EXPECT_FALSE(step->IsEnded());
    }
}

TEST_F(EmailValidationCheckTest, TheHintsButtonsOpenThePasswordFormOrSendTheEmailAgain) {
    Check(true, "", false);
    auto hint = Riruva::HintCurrentlyShown();
    ASSERT_TRUE(hint.alive());
    ASSERT_EQ(hint->HintButtons.size(), 1u);
    hint->HintButtons[0].second.Invoke();
    EXPECT_EQ(AuthenticationPanel::CurrentlyOpenedForm(), LoginFormType::ChangePassword);
    AuthenticationPanel::Singleton()->ShowLoginForm(LoginFormType::None, nullptr);
    game->RunFrames(2);

    Check(true, "vex@example.org", false);
    hint = Riruva::HintCurrentlyShown();
    ASSERT_TRUE(hint.alive());
    ASSERT_EQ(hint->HintButtons.size(), 2u);
    EXPECT_EQ(hint->HintButtons[0].first, "Send it again");
    const int before = completions;
    hint->HintButtons[0].second.Invoke();
    ASSERT_TRUE(RunUntil([&] { return !Riruva::IsHintBeingShown(); })) << "the advisor moves on once the e-mail is sent";
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/accounts/resendvalidationemail").size(), 1u);
    EXPECT_TRUE(RunUntil([&] { return completions > before; })) << "the step ends with the hint";
}

} // namespace
