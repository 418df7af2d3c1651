/*
 * Runs the user name and password form: it fills in the name it can find, keeps the log-in button
 * in step with both fields, and sends the log-in or the password reset. Awake connects the
 * controls, and each later enabling goes through HandleOnEnabled to refresh the name and the
 * button. A reset takes two steps, a popup that asks for the nickname or address and then
 * CallPasswordReset with what was typed. Outcomes travel through callback handlers tied to the
 * pressed button.
 */
#include "menus/accounts/UserPasswordLoginPanel.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/accounts/RegisterPanel.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/exceptions/ExceptionCategory.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/extensions/RestExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/InputField.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::UserPasswordLoginPanel);

namespace Vexlings::Game::Menu {

using Battlefield::GUI::VexlingsButton;
using Utils::CallbacksExtensions;

void UserPasswordLoginPanel::Awake() {
    vx::ObjectRef<UserPasswordLoginPanel> self(this);
    // Both fields feed the same check, because the button depends on the two together.
    for (const auto& field : {_username, _password})
        if (field.alive())
            field->onValueChanged().AddListener([self](const std::string&) {
                if (self.alive()) self->CheckLoginButtonAvailability();
            });
    if (_password.alive()) _password->SetContentType(Engine::InputField::ContentType::Password);
    if (_loginButton.alive())
        _loginButton->onClick().AddListener([self] {
            if (self.alive()) self->Login(self->_loginButton.get());
        });
    if (_otherMethodsButton.alive())
        _otherMethodsButton->onClick().AddListener([self] {
            if (self.alive()) self->OtherMethods();
        });
    if (_passwordForgetButton.alive())
        _passwordForgetButton->onClick().AddListener([self] {
            if (self.alive()) self->ResetPassword(self->_passwordForgetButton.get());
        });
}

// The name comes from the first source that has one: text already in the field, then the
// authentication manager's player name, then the nickname typed in the registration form.
void UserPasswordLoginPanel::HandleOnEnabled() {
    EnsureInitialized();
    if (!_username.alive()) return;
    if (_username->text().empty()) _username->SetText(ApiProxy::AuthenticationManager::PlayerName());
    if (_username->text().empty()) _username->SetText(RegisterPanel::ChosenNickname());
    // A logged-in player overrides all of these, and the field is locked so that the password can
    // only be entered for that account.
    if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer()) {
        _username->SetText(player->Name().value_or(""));
        _username->SetInteractable(false);
    }
    CheckLoginButtonAvailability();
}

void UserPasswordLoginPanel::CheckLoginButtonAvailability() {
    if (!_loginButton.alive() || !_username.alive() || !_password.alive()) return;
    // The size test is strict: a name of 4 such as "Anna" keeps the button off, one of 5 such as
    // "Annab" turns it on once a password is present.
    _loginButton->SetInteractable(!_username->text().empty() && !_password->text().empty() && _username->text().size() > 4);
}

void UserPasswordLoginPanel::Login(VexlingsButton* button) {
    // Only missing or empty fields are stopped here; the minimum length is enforced through the
    // button's state.
    if (!_username.alive() || !_password.alive() || _username->text().empty() || _password->text().empty()) return;
    auto handler = CallbacksExtensions::HandleFailureWithRiruva(button, true);
    ApiProxy::AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(_username->text(), _password->text(), handler);
}

void UserPasswordLoginPanel::OtherMethods() {
    // Without an authentication panel to switch, the click has no effect.
    if (AuthenticationPanel::IsCurrentlyInstanced())
        AuthenticationPanel::Singleton()->ShowLoginForm(LoginFormType::Register, nullptr);
}

void UserPasswordLoginPanel::ResetPassword(VexlingsButton* button) {
    // An earlier generic error is put away before the popup opens.
    Battlefield::GUI::Riruva::HideLastError(Exceptions::ExceptionCategory::Generic);
    // The handler is made at the click but used only if the popup is confirmed, so the lambda
    // shares ownership of it until then.
    auto handler = CallbacksExtensions::WrapNew(button ? button->AsHandler() : nullptr);
    vx::ObjectRef<UserPasswordLoginPanel> self(this);
    Ostrel::PopupManager::Singleton()->ShowInputPopup(
        "Please <color=highlight>insert your nickname</color>\n or associated email address to proceed."
        "<style=\"Popup_Small\">If your account has a <em>valid email address</em> associated with,\n"
        "you can receive an email to assign a new password</style>",
        "Forgot your password?", "Insert your nickname or email", _username.alive() ? _username->text() : "", "Reset password",
        [self, handler](std::string typed) {
            if (self.alive()) self->CallPasswordReset(typed, handler);
        },
        std::nullopt, nullptr, 60, true, Ostrel::PopupManager::InputValidationType::NoSpaces);
}

// The callbacks must not be null, as a handler is added to them at once.
void UserPasswordLoginPanel::CallPasswordReset(const std::string& nicknameOrEmail,
                                               std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    vx::ObjectRef<UserPasswordLoginPanel> self(this);
    // Added before the request goes out, so that the confirmation text is in place whenever the
    // answer arrives. The text is skipped if the panel or its label has gone meanwhile.
    callbacks->AddSuccessHandler([self] {
        if (!self.alive() || !self->_passwordForgetText.alive()) return;
        self->_passwordForgetText->SetText("We sent you an email: follow its\ninstructions to reset your password.");
        self->_passwordForgetText->SetColor(self->_passwordForgetSuccessColor);
    });
    Utils::ExtensionMethods::CallAsync(
        std::make_shared<ApiProxy::RequestParametersWithData>(ApiProxy::ApiConfig::Urls::ResetPassword(), nicknameOrEmail),
        callbacks);
}

} // namespace Vexlings::Game::Menu
