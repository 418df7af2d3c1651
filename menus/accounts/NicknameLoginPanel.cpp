/*
 * Logs a player in by nickname alone and warns before the form is left for registration. Awake
 * ties the field and the two buttons to CheckNickname, Login and Close. Login hands the nickname
 * and the install's password to the authentication manager, and a failure comes back as a message
 * box.
 */
#include "menus/accounts/NicknameLoginPanel.h"

#include "backend/AuthenticationManager.h"
#include "backend/Extensions.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/controls/InputField.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::NicknameLoginPanel);

namespace Vexlings::Game::Menu {

using Battlefield::GUI::VexlingsButton;
using Utils::InterfaceHooks;

void NicknameLoginPanel::Awake() {
    // The listeners hold an ObjectRef and test it when they run, so an event that arrives after
    // the panel has gone does nothing.
    vx::ObjectRef<NicknameLoginPanel> self(this);
    if (_username.alive())
        _username->onValueChanged().AddListener([self](const std::string& text) {
            if (self.alive()) self->CheckNickname(text);
        });
    if (_loginButton.alive())
        _loginButton->onClick().AddListener([self] {
            if (self.alive()) self->Login(self->_loginButton.get());
        });
    if (_closeButton.alive())
        _closeButton->onClick().AddListener([self] {
            if (self.alive()) self->Close();
        });
}

void NicknameLoginPanel::HandleOnEnabled() {
    // This override replaces the base version, so it has to start the one-time initialisation
    // itself.
    EnsureInitialized();
    // Only an empty field is filled in, so a nickname typed before the form was hidden survives
    // its return.
    if (_username.alive() && _username->text().empty()) _username->SetText(ApiProxy::AuthenticationManager::PlayerName());
    // Called directly, so the button is right even when the text did not change and no listener
    // ran.
    if (_username.alive()) CheckNickname(_username->text());
}

void NicknameLoginPanel::CheckNickname(const std::string& text) {
    if (_loginButton.alive()) _loginButton->SetInteractable(text.size() > 4);
}

void NicknameLoginPanel::Login(VexlingsButton* button) {
    if (!_username.alive() || _username->text().empty()) return;
    // The failure handler below reports the error in its own box, so the button's error display is
    // switched off.
    if (button) button->SetErrorMessageHandlingEnabled(false);
    auto handler = Utils::CallbacksExtensions::WrapNew(button ? button->AsHandler() : nullptr);
    handler->AddFailureHandler([](std::string message, std::exception_ptr exception) {
        InterfaceHooks::MessageBox box;
        box.Text = ApiProxy::Extensions::GetUserMessage(exception, message);
        box.Title = "Retry";
        InterfaceHooks::ShowMessageBoxDisplay(std::move(box));
    });
    // The device-based account's password is this install's secret, never typed nor shown.
    ApiProxy::AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(
        _username->text(), ApiProxy::AuthenticationManager::DevicePassword(), handler);
}

// Hides the base Close, which is not virtual: AwaitableForm::Show calls through the base type and
// really closes the form, while a call on this type only asks the question.
void NicknameLoginPanel::Close() {
    InterfaceHooks::MessageBox box;
    box.Text = "This account is not password-protected nor linked to Facebook: it's only linked to your phone."
               "<small><style=\"WARN\">If you login as another player, you will lose this account forever</style>."
               "\n\nAre you sure you want to proceed?</small>";
    box.Title = "Unprotected account";
    box.ProceedText = "Go on, I can lose this account";
    box.CancelText = "Woops, no!";
    box.OnAnswer = [](InterfaceHooks::BoxAnswer answer) {
        // The answer arrives later, when the authentication panel may no longer exist.
        if (answer == InterfaceHooks::BoxAnswer::Proceed && AuthenticationPanel::IsCurrentlyInstanced())
            AuthenticationPanel::Singleton()->ShowLoginForm(LoginFormType::Register, nullptr);
    };
    InterfaceHooks::ShowMessageBoxDisplay(std::move(box));
}

} // namespace Vexlings::Game::Menu
