// The account forms in their panel, against the development backend: the nickname's length and
// availability rules of the registration form (an availability answer for a nickname no longer
// typed is dropped), registration through the form that the log-in awaits, the ways a form's
// waiting handlers complete, and the errors of the password form.

#include "backend/AuthenticationManager.h"
#include "menus/accounts/AssignPasswordPanel.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/accounts/AwaitableForm.h"
#include "menus/accounts/NicknameLoginPanel.h"
#include "menus/accounts/UserPasswordLoginPanel.h"
#include "menus/accounts/RegisterPanel.h"
#include "menus/startup/LoadingScene.h"
#include "menus/startup/LoadingTip.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "ui/toolkit/bars/ColoredBar.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/BackendTest.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "base/types/Delegate.h"
#include "engine/platform/BuildSettings.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/controls/InputField.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Menu::AssignPasswordPanel;
using Vexlings::Game::Menu::AuthenticationPanel;
using Vexlings::Game::Menu::AwaitableForm;
using Vexlings::Game::Menu::LoginFormType;
using Vexlings::Game::Menu::RegisterPanel;

// Fixture for the account form tests. The helpers chain: one opens the registration form and hands
// it back, one types a nickname and runs the game until the check is over, and one counts the
// availability requests the backend has captured. Forms are reached through the panel singleton,
// so a test can replace its game and still find the current forms.
class AccountFormsTest : public Vexlings::Testing::BackendTest {
protected:
    // The environment belongs to the process and outlives a test, so the device account name is
    // cleared before the base set-up; with it set, as in the last test here, the log-in ends
    // without anyone filling in the registration form.
    void SetUp() override {
        ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str());
        // Set ahead of the base set-up, because a flag raised after that call could no longer
        // influence it.
        withRemoteConfig = true;
        BackendTest::SetUp();
    }
    // The template is registered while no panel is instanced, and then the singleton is asked for.
    // Call this anew instead of keeping the reference: a test that replaces the game would
    // otherwise hold the panel of the old one.
    static AuthenticationPanel& Panel() {
        if (!AuthenticationPanel::IsCurrentlyInstanced()) AuthenticationPanel::EnsureTemplateRegistered();
        return *AuthenticationPanel::Singleton();
    }
    // The type alone does not identify a form, since AssignPasswordPanel serves both the
    // "AssignPasswordPanel" and the "ChangePasswordPanel" objects. When no name matches, an empty
    // reference comes back, so test alive() before following it.
    template <class T>
    static vx::ObjectRef<T> FormNamed(const std::string& name) {
        // The argument true takes in inactive objects too; the loading screen test looks up a form
        // that it expects to be inactive.
        for (const auto& form : Panel().GetComponentsInChildren<T>(true))
            if (form->gameObjectPtr()->name() == name) return form;
        return {};
    }
    // The null handler means that nobody waits for this form, unlike in the log-in test, where the
    // log-in process opens the form itself.
    vx::ObjectRef<RegisterPanel> OpenRegistration() {
        Panel().ShowLoginForm(LoginFormType::Register, nullptr);
        game->RunFrames(2);
        return FormNamed<RegisterPanel>("RegisterPanel");
    }
    // Types the nickname as the field takes a change and waits until its check has ended.
    void Type(RegisterPanel& form, const std::string& nickname) {
        // SetText notifies the field's listeners, which is what starts the check;
        // SetTextWithoutNotify would leave the form unaware of the new nickname.
        form._selectedUsername->SetText(nickname);
        // A failed ASSERT returns from this helper alone, so the calling test goes on to its own
        // expectations.
        ASSERT_TRUE(RunUntil([&] { return !form.IsChecking(); }, 300)) << nickname;
    }
    // The capture keeps growing through a test, so a caller notes the count beforehand and looks
    // at the difference.
    std::size_t AvailabilityChecks() const { return backend->Captured().Requests("POST", "/api/accounts/nicknameavailability").size(); }
};

// The lambda holds a reference to the caller's counter, so that int has to live as long as the
// handler may still complete. Success alone is counted; a handler that ends in another way leaves
// the number as it was.
std::shared_ptr<Callbacks<void>> Counting(int& completions) {
    auto handler = std::make_shared<Callbacks<void>>();
    handler->AddSuccessHandler([&completions] { ++completions; });
    return handler;
}

// Lengths from 5 to 20 reach the server: "Abcd" with 4 and the 21 letters are turned down locally
// with no request, while "Abcde" and the 20 letters cost one request each. An empty field is a
// case of its own, neither an error nor acceptable.
TEST_F(AccountFormsTest, ANicknameIsCheckedForItsLengthThenWithTheServer) {
    // Read from the backend's own data, so the name is certain to be in use there.
    const std::string taken = backend->Account(1).UserName;
    struct Case {
        std::string nickname;
        std::string error;
        bool asked;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"", "", false, false},
        {"Abcd", "Register_NicknameTooShortError", false, false},
        {"Abcde", "", true, true},
        {std::string(20, 'q'), "", true, true},
        {std::string(21, 'q'), "Register_NicknameTooLongError", false, false},
        // Three characters of two 16-bit units each count as six: long enough to ask, and the
        // server takes no such name.
        {"\xF0\x9F\x90\xB8\xF0\x9F\x90\xB8\xF0\x9F\x90\xB8", "Register_NicknameInUseError", true, false},
        {taken, "Register_NicknameInUseError", true, false},
    };
    // One form serves the whole table, so each row also shows that the state of the row before is
    // replaced: the error left by "Abcd" has to be gone once "Abcde" is accepted.
    auto form = OpenRegistration();
    ASSERT_TRUE(form.alive());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickname);
        const std::size_t before = AvailabilityChecks();
        Type(*form, c.nickname);
        EXPECT_EQ(AuthenticationPanel::CurrentError(), c.error);
        EXPECT_EQ(AvailabilityChecks() - before, c.asked ? 1u : 0u);
        // The emptiness test matters for the first row: an empty field would equal a last checked
        // nickname that is still empty, and would then look accepted.
        EXPECT_EQ(form->LastSuccessfullyCheckedNickname() == c.nickname && !c.nickname.empty(), c.accepted);
        EXPECT_EQ(form->_registerButton->IsInteractable(), c.accepted);
    }
    // The nickname last found free is not asked about again.
    Type(*form, "Abcde");
    // Counted after typing, because typing may itself send a request: the name accepted last in
    // the table was the one of twenty letters, not this one.
    const std::size_t before = AvailabilityChecks();
    EXPECT_TRUE(form->IsNicknameValid("Abcde"));
    // These frames give a request that goes out late the time to show up; comparing the counts at
    // once could miss it.
    game->RunFrames(5);
    EXPECT_EQ(AvailabilityChecks(), before);
}

// The portrait index runs from 1 to 3 and wraps at both ends. The log-in buttons use the same
// minimum of 5 characters as the registration, and the password form wants a password that is not
// empty as well.
TEST_F(AccountFormsTest, ThePortraitWrapsAroundAndTheLogInButtonsWaitForLongEnoughNames) {
    auto form = OpenRegistration();
    ASSERT_TRUE(form.alive());
    struct Step {
        int from, change, to;
    };
    for (const Step& step : std::vector<Step>{{3, 1, 1}, {1, -1, 3}, {1, 1, 2}, {2, 1, 3}}) {
        // Brings the index to the step's start from wherever the previous step left it. After the
        // second step it stands at 3, so the third passes 1 - 3 = -2 and lands on 1; the wrap
        // itself is then tried by the next call.
        form->ChangePortrait(step.from - form->SelectedPortraitAnimalTypeIndex());
        ASSERT_EQ(form->SelectedPortraitAnimalTypeIndex(), step.from);
        form->ChangePortrait(step.change);
        EXPECT_EQ(form->SelectedPortraitAnimalTypeIndex(), step.to) << step.from << " " << step.change;
    }
    // A colour picker names its colour set.
    form->ChangeColor(form->_colorPickers[3].get());
    // The picker at position 3 carries set 4, so a colour set's id is not an index into the list
    // of pickers.
    EXPECT_EQ(form->SelectedColorSetId(), 4);

    struct Login {
        LoginFormType form;
        std::string user, password;
        bool enabled;
    };
    // The rows that stay disabled miss one condition each: "Abcd" is a character short, and
    // "Abcde" with no password fails on the password form though the nickname form accepts it.
    const std::vector<Login> logins{
        {LoginFormType::NicknameLogin, "Abcd", "", false},      {LoginFormType::NicknameLogin, "Abcde", "", true},
        {LoginFormType::UserPasswordLogin, "Abcd", "secret", false}, {LoginFormType::UserPasswordLogin, "Abcde", "", false},
        {LoginFormType::UserPasswordLogin, "Abcde", "secret", true},
    };
    for (const auto& login : logins) {
        SCOPED_TRACE(ToString(login.form) + " " + login.user);
        Panel().ShowLoginForm(login.form, nullptr);
        if (login.form == LoginFormType::NicknameLogin) {
            auto nickname = FormNamed<Vexlings::Game::Menu::NicknameLoginPanel>("NicknameLoginPanel");
            nickname->_username->SetText(login.user);
            EXPECT_EQ(nickname->_loginButton->IsInteractable(), login.enabled);
        } else {
            auto password = FormNamed<Vexlings::Game::Menu::UserPasswordLoginPanel>("UserPasswordLoginPanel");
            password->_username->SetText(login.user);
            password->_password->SetText(login.password);
            EXPECT_EQ(password->_loginButton->IsInteractable(), login.enabled);
            // One asterisk is drawn for each character, so "secret" shows as six and an empty
            // password as nothing.
            EXPECT_EQ(password->_password->textComponent()->text(), std::string(login.password.size(), '*'));
        }
    }
}

// A new player who reaches the registration form on the loading screen meets the welcoming mascot
// first (and no tip of the day); a tap on it brings the form.
TEST_F(AccountFormsTest, OnTheLoadingScreenTheMascotWelcomesANewPlayerBeforeTheForm) {
    Vexlings::Game::Utils::ExecutionFlow::Load(Vexlings::Game::Utils::Scene::Loading);
    // The form already counts as opened while the mascot holds it back, so this value does not
    // tell whether the player can see it; activeSelf does.
    ASSERT_TRUE(RunUntil([] { return AuthenticationPanel::CurrentlyOpenedForm() == LoginFormType::Register; }));
    auto loading = Engine::FindObjectOfType<Vexlings::Game::Menu::LoadingScene>();
    ASSERT_TRUE(loading.alive());
    auto form = FormNamed<RegisterPanel>("RegisterPanel");
    game->RunFrames(2);
    EXPECT_TRUE(loading->IsWelcomingTavvoShown());
    EXPECT_FALSE(form->gameObjectPtr()->activeSelf()) << "the form waits for the welcome";
    EXPECT_FALSE(loading->_progressBar->gameObjectPtr()->activeSelf());
    EXPECT_FALSE(Vexlings::Game::Menu::LoadingTip::IsCurrentlyInstanced());
    loading->ProceedAfterWelcomingTavvo();
    // The form may need some frames to come up after the welcome, hence a wait instead of an
    // immediate check.
    ASSERT_TRUE(RunUntil([&] { return form->gameObjectPtr()->activeSelf(); }, 60));
    EXPECT_FALSE(loading->IsWelcomingTavvoShown());
    // The welcome leads to the form within the loading scene, with no change of scene.
    EXPECT_TRUE(Vexlings::Game::Utils::ExecutionFlow::IsActive(Vexlings::Game::Utils::Scene::Loading));
}

TEST_F(AccountFormsTest, AnAvailabilityAnswerForANicknameNoLongerTypedIsDropped) {
    const std::string taken = backend->Account(1).UserName;
    auto form = OpenRegistration();
    ASSERT_TRUE(form.alive());
    // The server is slow with the taken name; the player types on meanwhile.
    backend->Faults().Delay("POST", "/api/accounts/nicknameavailability", std::chrono::milliseconds(400), 1);
    // Set directly and not through Type, which would wait for the slow check to end and leave no
    // answer to arrive late.
    form->_selectedUsername->SetText(taken);
    // Lets the first check go out before the name changes. Without this frame the taken name might
    // never be sent, and the wait below needs two requests.
    game->RunFrames(1);
    form->_selectedUsername->SetText("Newcomer59");
    ASSERT_TRUE(RunUntil([&] { return AvailabilityChecks() == 2u && form->LastSuccessfullyCheckedNickname() == "Newcomer59"; }));
    // The slow answer (taken) comes last and changes nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The sleep has outlasted the 400 ms delay, but it runs no game code; these frames let the
    // game handle the late answer before the state is read.
    game->RunFrames(20);
    EXPECT_EQ(form->LastSuccessfullyCheckedNickname(), "Newcomer59");
    EXPECT_EQ(AuthenticationPanel::CurrentError(), "");
    EXPECT_TRUE(form->_registerButton->IsInteractable());
    // The dropped answer must not leave the form looking busy either.
    EXPECT_FALSE(form->IsChecking());
}

// The log-in of a new device awaits the registration form; the form's register button makes the
// device's account, protected by the install's own secret, and the form goes once logged in.
TEST_F(AccountFormsTest, TheRegistrationTheLogInAwaitsMakesTheDevicesAccount) {
    // The test opens no form itself: the log-in process finds no account for the device and shows
    // the registration.
    AuthenticationManager::Singleton()->StartLoginProcess();
    ASSERT_TRUE(RunUntil([] { return AuthenticationPanel::CurrentlyOpenedForm() == LoginFormType::Register; }));
    auto form = FormNamed<RegisterPanel>("RegisterPanel");
    Type(*form, "Fresh59");
    ASSERT_TRUE(form->_registerButton->IsInteractable());
    // Taken after the check of "Fresh59" has ended, so any further request would come from the
    // confirmation.
    const std::size_t checks = AvailabilityChecks();
    form->ConfirmRegistration(form->_registerButton.get());
    ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    // Being logged in does not yet mean that the process is over, and the expectations on the form
    // and its waiting handlers describe the state after its end.
    ASSERT_TRUE(RunUntil([] { return !AuthenticationManager::Singleton()->IsTryingToLogin(); }));
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->Name(), "Fresh59");
    EXPECT_EQ(AvailabilityChecks(), checks) << "a nickname found free is registered without a new check";
    EXPECT_EQ(AuthenticationPanel::CurrentlyOpenedForm(), LoginFormType::None);
    EXPECT_FALSE(form->gameObjectPtr()->activeInHierarchy());
    // The log-in was waiting for this form, and a handler still listed here would mean that the
    // wait was never completed.
    EXPECT_EQ(AwaitableForm::WaitingCount(), 0u);
    const auto sent = backend->Captured().Requests("POST", "/api/accounts/register");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].Body.find("\"Password\":\"" + AuthenticationManager::DevicePassword() + "\""), std::string::npos);
    // The pattern matches the device's GUID where it ends the value directly before
    // ConfirmPassword, so it shows that the GUID is not sent as the password. It says nothing
    // about the GUID elsewhere in the body.
    EXPECT_EQ(sent[0].Body.find(AuthenticationManager::UniqueDeviceGuid() + "\",\"ConfirmPassword"), std::string::npos);
    // The secret belongs in the request body but in no line of the game's log; a line that
    // contains it is printed with the failure.
    for (const auto& line : game->Log().Messages()) EXPECT_EQ(line.find(AuthenticationManager::DevicePassword()), std::string::npos) << line;
}

TEST_F(AccountFormsTest, AFormsWaitingHandlersCompleteWhenThePlayerLeavesIt) {
    struct Case {
        std::string name;
        // The lambdas capture nothing and get the fixture, the counter and the list of shown forms
        // as arguments, so a case cannot carry state into the next.
        std::function<void(AccountFormsTest& test, int& completions, std::vector<LoginFormType>& shown)> run;
    };
    const std::vector<Case> cases{
        {"showing the form already on screen records no wait",
         [](AccountFormsTest&, int& completions, std::vector<LoginFormType>& shown) {
             Panel().ShowLoginForm(LoginFormType::Register, nullptr);
             shown.clear();
             auto handler = Counting(completions);
             // Started and completed by hand, as the panel does not take over a handler for a form
             // already on screen. The single completion therefore comes from the Succeed below,
             // yet FormShown is still raised a second time.
             Vexlings::Game::Utils::CallbacksExtensions::Start(handler);
             Panel().ShowLoginForm(LoginFormType::Register, handler);
             Vexlings::Game::Utils::CallbacksExtensions::Succeed(handler);
             EXPECT_EQ(completions, 1);
             EXPECT_TRUE(Panel()._modalOverlay->activeSelf());
             EXPECT_EQ(shown, std::vector<LoginFormType>{LoginFormType::Register});
         }},
        {"coming back to a form completes what was started from it",
         [](AccountFormsTest&, int& completions, std::vector<LoginFormType>&) {
             Panel().ShowLoginForm(LoginFormType::Register, nullptr);
             auto handler = Counting(completions);
             // The handler given with the second form belongs to the step away from the
             // registration, so opening a form does not complete it; showing the registration
             // again does.
             Panel().ShowLoginForm(LoginFormType::UserPasswordLogin, handler);
             EXPECT_EQ(completions, 0);
             EXPECT_EQ(Panel().PreviouslyOpenedForm(), LoginFormType::Register);
             Panel().ShowLoginForm(LoginFormType::Register, nullptr);
             EXPECT_EQ(completions, 1);
         }},
        {"showing no form hides the overlay and keeps the form recorded",
         [](AccountFormsTest&, int& completions, std::vector<LoginFormType>& shown) {
             Panel().ShowLoginForm(LoginFormType::Register, Counting(completions));
             shown.clear();
             // Showing None is not the same as a log-in putting the form away: the overlay goes
             // and the handler completes, but the recorded form stays Register, whereas after a
             // log-in it becomes None.
             Panel().ShowLoginForm(LoginFormType::None, nullptr);
             EXPECT_FALSE(Panel()._modalOverlay->activeSelf());
             EXPECT_EQ(AuthenticationPanel::CurrentlyOpenedForm(), LoginFormType::Register);
             EXPECT_EQ(shown, std::vector<LoginFormType>{LoginFormType::None});
             EXPECT_EQ(completions, 1) << "the form on screen went with the overlay";
         }},
        {"a log-in leaves the password form open",
         [](AccountFormsTest&, int&, std::vector<LoginFormType>&) {
             Panel().ShowLoginForm(LoginFormType::AssignPassword, nullptr);
             // The event is raised directly, with no log-in behind it, so what is seen here is the
             // panel's reaction alone.
             AuthenticationManager::Singleton()->AuthenticationCompleted.Invoke();
             EXPECT_EQ(AuthenticationPanel::CurrentlyOpenedForm(), LoginFormType::AssignPassword);
             EXPECT_TRUE(Panel()._modalOverlay->activeSelf());
         }},
        {"a log-in puts the log-in form away",
         [](AccountFormsTest&, int& completions, std::vector<LoginFormType>&) {
             Panel().ShowLoginForm(LoginFormType::UserPasswordLogin, Counting(completions));
             AuthenticationManager::Singleton()->AuthenticationCompleted.Invoke();
             EXPECT_EQ(AuthenticationPanel::CurrentlyOpenedForm(), LoginFormType::None);
             // The form put away moves into the record of the previous form, so the panel still
             // knows where the player came from.
             EXPECT_EQ(Panel().PreviouslyOpenedForm(), LoginFormType::UserPasswordLogin);
             EXPECT_FALSE(Panel()._modalOverlay->activeSelf());
             EXPECT_EQ(completions, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, or an open form and its waiting handlers would pass into the
        // next one. The new game is built before the assignment destroys the old one.
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        int completions = 0;
        std::vector<LoginFormType> shown;
        // FormShown belongs to the class and not to one panel, so it outlives this iteration. The
        // listener refers to the local list and has to be removed with the same delegate before
        // that list goes out of scope.
        const auto listener = vx::Delegate<void(LoginFormType)>::FromCallable("test.FormShown", [&shown](LoginFormType form) { shown.push_back(form); });
        AuthenticationPanel::FormShown.Add(listener);
        c.run(*this, completions, shown);
        AuthenticationPanel::FormShown.Remove(listener);
        // Every form the game has is in the panel: a type it does not know has no form.
        EXPECT_THROW(Panel().ShowLoginForm(static_cast<LoginFormType>(9), nullptr), vx::NotImplementedException);
    }
}

// The caller stands for the field the player has just edited, and it decides how far errors are
// reported. An empty error does not mean a valid form: with the address not reached yet nothing is
// shown, but the confirm button stays disabled.
TEST_F(AccountFormsTest, ThePasswordFormShowsTheFirstErrorThePlayerHasGotTo) {
    struct Case {
        std::string name;
        std::string form;
        std::string oldPassword, newPassword, confirmation, email;
        std::string caller;
        std::string error;
        bool valid;
    };
    const std::vector<Case> cases{
        {"a short new password, the confirmation still empty", "AssignPasswordPanel", "", "abc", "", "", "new", "AssignPassword_PasswordTooShort", false},
        {"a confirmation typed before the new password", "AssignPasswordPanel", "", "", "abc", "", "confirm", "", false},
        {"two passwords that differ", "AssignPasswordPanel", "", "long-enough-1", "long-enough-2", "", "confirm", "AssignPassword_PasswordMismatch", false},
        {"the address not reached yet", "AssignPasswordPanel", "", "long-enough-1", "long-enough-1", "", "confirm", "", false},
        {"a wrong address", "AssignPasswordPanel", "", "long-enough-1", "long-enough-1", "not-an-address", "email", "AssignPassword_InvalidEmail", false},
        {"everything right", "AssignPasswordPanel", "", "long-enough-1", "long-enough-1", "player@example.com", "email", "", true},
        {"the old password cleared", "ChangePasswordPanel", "", "long-enough-1", "long-enough-1", "player@example.com", "old", "AssignPassword_OldPasswordMissing", false},
        {"the old password given", "ChangePasswordPanel", "old-one", "long-enough-1", "long-enough-1", "player@example.com", "old", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Panel().ShowLoginForm(c.form == "AssignPasswordPanel" ? LoginFormType::AssignPassword : LoginFormType::ChangePassword, nullptr);
        auto form = FormNamed<AssignPasswordPanel>(c.form);
        ASSERT_TRUE(form.alive());
        const std::vector<std::pair<vx::ObjectRef<Engine::InputField>, std::string>> fields{
            {form->_oldPassword, c.oldPassword}, {form->_newPassword, c.newPassword}, {form->_confirmPassword, c.confirmation}, {form->_recoveryEmail, c.email}};
        // All the fields the form has are overwritten, so nothing remains from the row before. No
        // listener is told, because a check started by each field would report for a caller other
        // than the row's. The alive() test covers a form without an old password field.
        for (const auto& [field, text] : fields)
            if (field.alive()) field->SetTextWithoutNotify(text);
        // A name other than the first three falls through to the old password field, which the two
        // rows with "old" use on the change form.
        Engine::Component* caller = c.caller == "new"       ? static_cast<Engine::Component*>(form->_newPassword.get())
                                    : c.caller == "confirm" ? static_cast<Engine::Component*>(form->_confirmPassword.get())
                                    : c.caller == "email"   ? static_cast<Engine::Component*>(form->_recoveryEmail.get())
                                                            : static_cast<Engine::Component*>(form->_oldPassword.get());
        form->CheckPasswordValidity(caller);
        EXPECT_EQ(AuthenticationPanel::CurrentError(), c.error);
        EXPECT_EQ(form->IsValid(), c.valid);
        EXPECT_EQ(form->_confirmButton->IsInteractable(), c.valid);
        // What is typed in a password field is never drawn.
        if (!c.newPassword.empty()) {
            // The mask follows text set without notification too: "abc" is drawn as three
            // asterisks.
            EXPECT_EQ(form->_newPassword->textComponent()->text(), std::string(c.newPassword.size(), '*'));
        }
    }
}

// A device account protected by a first password: the old password sent is the install's secret,
// and an address the server has not confirmed yet asks for its confirmation.
TEST_F(AccountFormsTest, AFirstPasswordReplacesTheInstallsSecretAndANewAddressAwaitsItsConfirmation) {
    ::setenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str(), "Guarded59", 1);
    AuthenticationManager::Singleton()->StartLoginProcess();
    ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    Panel().ShowLoginForm(LoginFormType::AssignPassword, nullptr);
    auto form = FormNamed<AssignPasswordPanel>("AssignPasswordPanel");
    // Unlike in the table above, listeners are notified here, so the form follows the fields as it
    // would for a player typing, and no check is called by hand before IsValid.
    form->_newPassword->SetText("a-good-password");
    form->_confirmPassword->SetText("a-good-password");
    form->_recoveryEmail->SetText("guarded@example.com");
    ASSERT_TRUE(form->IsValid());
    form->AssignPassword(form->_confirmButton.get());
    // Waits on the player model, which changes once the server's answer has been applied; the
    // expectations below read the same model.
    ASSERT_TRUE(RunUntil([] { return AuthenticationManager::LoggedInPlayer()->IsPasswordProtected; }));
    EXPECT_FALSE(AuthenticationManager::LoggedInPlayer()->RecoveryEmailConfirmed);
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->RecoveryEmail, "guarded@example.com");
    EXPECT_TRUE(game->Log().Contains("AssignPasswordPanel_SuccessButNeedsConfirmation"));
    // The typed password does not stay in the field after it has been accepted.
    EXPECT_TRUE(form->_newPassword->text().empty());
    const auto sent = backend->Captured().Requests("POST", "/api/accounts/changepassword");
    ASSERT_EQ(sent.size(), 1u);
    // The test never filled in an old password, so the form itself has to supply the device's
    // secret.
    EXPECT_NE(sent[0].Body.find("\"OldPassword\":\"" + AuthenticationManager::DevicePassword() + "\""), std::string::npos);
    ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting).c_str());
}

} // namespace
