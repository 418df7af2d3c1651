/*
 * Checks a password form while the player types and hands the new password to
 * AuthenticationManager once the input is valid. Awake ties the errors to their controls, then
 * attaches listeners that lead a change in a field to CheckPasswordValidity. That check records
 * which errors stand, shows at most one through AuthenticationPanel and enables the confirm button
 * when none is left. AssignPassword repeats the check before it sends anything. Whether an
 * old-password field is linked decides between setting a first password and changing one.
 */
#include "menus/accounts/AssignPasswordPanel.h"

#include "backend/AuthenticationManager.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/mainmenu/PlayerAccountPanel.h"
#include "menus/startup/LoadingScene.h"
#include "models/extensions/TextHelpers.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/controls/InputField.h"

#include <algorithm>

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::AssignPasswordPanel);

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::VexlingsButton;

constexpr const char* kTooShort = "AssignPassword_PasswordTooShort";
constexpr const char* kMismatch = "AssignPassword_PasswordMismatch";
constexpr const char* kInvalidEmail = "AssignPassword_InvalidEmail";
constexpr const char* kOldMissing = "AssignPassword_OldPasswordMissing";

// Counts UTF-16 units in UTF-8 text. The lead byte gives a character's length in bytes, and a
// four-byte character counts as two because UTF-16 needs a surrogate pair for it. So "né" is three
// bytes but two units, and four emoji of four bytes reach the minimum of eight. A field that is
// not alive counts as empty.
std::size_t Characters(const vx::ObjectRef<Engine::InputField>& field) {
    if (!field.alive()) return 0;
    std::size_t units = 0;
    const std::string& text = field->text();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += width == 4 ? 2 : 1;
        i += width;
    }
    return units;
}

std::string TextOf(const vx::ObjectRef<Engine::InputField>& field) { return field.alive() ? field->text() : std::string(); }

} // namespace

void AssignPasswordPanel::Awake() {
    BuildErrorsMapping();
    // Filled in silently, so the stored address starts no check before the player types.
    if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer(); player && _recoveryEmail.alive())
        _recoveryEmail->SetTextWithoutNotify(player->RecoveryEmail);
    // The listeners hold this reference and test it, since a callback may come after the panel is
    // gone.
    vx::ObjectRef<AssignPasswordPanel> self(this);
    for (const auto& field : {_oldPassword, _newPassword, _confirmPassword, _recoveryEmail}) {
        if (!field.alive()) continue;
        vx::ObjectRef<Engine::InputField> caller = field;
        field->onValueChanged().AddListener([self, caller](const std::string&) {
            if (self.alive() && caller.alive()) self->CheckPasswordValidity(caller.get());
        });
    }
    // What is typed in a password field is never drawn.
    for (const auto& field : {_oldPassword, _newPassword, _confirmPassword})
        if (field.alive()) field->SetContentType(Engine::InputField::ContentType::Password);
    if (_confirmButton.alive())
        _confirmButton->onClick().AddListener([self] {
            if (self.alive()) self->AssignPassword(self->_confirmButton.get());
        });
    if (_cancelButton.alive())
        _cancelButton->onClick().AddListener([self] {
            if (self.alive()) self->Cancel();
        });
    if (_proceedButton.alive())
        _proceedButton->onClick().AddListener([self] {
            if (self.alive()) self->ProceedAfterSuccess();
        });
}

void AssignPasswordPanel::ReleaseReferences() {
    AwaitableForm::ReleaseReferences();
    _errorsMapping.clear();
}

// The confirm button stands in each entry but is no InputField, so the test for untouched fields
// passes over it.
void AssignPasswordPanel::BuildErrorsMapping() {
    const vx::ObjectRef<Engine::Component> confirm(_confirmButton.get());
    const auto field = [](const vx::ObjectRef<Engine::InputField>& f) { return vx::ObjectRef<Engine::Component>(f.get()); };
    _errorsMapping[kTooShort] = {confirm, field(_newPassword)};
    _errorsMapping[kMismatch] = {confirm, field(_newPassword), field(_confirmPassword)};
    _errorsMapping[kInvalidEmail] = {confirm, field(_recoveryEmail)};
    if (_oldPassword.alive()) _errorsMapping[kOldMissing] = {confirm, field(_oldPassword)};
}

// Updates a known flag in place and appends a new one, so the order of the first check remains the
// order of priority: too short, mismatch, e-mail, old password.
void AssignPasswordPanel::Raise(const std::string& key, bool raised) {
    const auto found = std::find_if(_currentErrors.begin(), _currentErrors.end(), [&key](const auto& e) { return e.first == key; });
    if (found != _currentErrors.end()) found->second = raised;
    else _currentErrors.emplace_back(key, raised);
}

void AssignPasswordPanel::CheckPasswordValidity(Engine::Component* caller) {
    Raise(kTooShort, Characters(_newPassword) < 8);
    Raise(kMismatch, TextOf(_newPassword) != TextOf(_confirmPassword));
    Raise(kInvalidEmail, !Models::Extensions::ExtensionMethods::IsValidEmailAddress(TextOf(_recoveryEmail)));
    if (_oldPassword.alive()) Raise(kOldMissing, _oldPassword->text().empty());
    _isValid = true;
    bool shown = false;
    // The first flag that may be shown wins, but one that is held back still makes the form
    // invalid. Typing "longenough" with the confirmation empty raises the mismatch; it waits
    // because that field is empty and is not the caller, yet _isValid is already false.
    for (const auto& [key, raised] : _currentErrors) {
        if (!raised) continue;
        _isValid = false;
        // A flag about a field the player has not got to yet waits.
        bool untouched = false;
        for (const auto& control : _errorsMapping[key]) {
            auto* input = dynamic_cast<Engine::InputField*>(control.get());
            if (input != nullptr && input->text().empty() && control.get() != caller) untouched = true;
        }
        if (untouched) continue;
        AuthenticationPanel::SetCurrentError(key);
        shown = true;
        break;
    }
    if (!shown) AuthenticationPanel::SetCurrentError("");
    if (_confirmButton.alive()) _confirmButton->SetInteractable(_isValid);
}

void AssignPasswordPanel::AssignPassword(VexlingsButton* button) {
    CheckPasswordValidity(button);
    if (!_isValid) return;
    // A first password replaces the install's own secret that protected the device-based account.
    std::string oldPassword = _oldPassword.alive() ? _oldPassword->text() : ApiProxy::AuthenticationManager::DevicePassword();
    // The failure handler below reports the error itself, so the button's own error handling is
    // switched off.
    if (button) button->SetErrorMessageHandlingEnabled(false);
    auto handler = Utils::CallbacksExtensions::WrapNew<bool>(button ? button->AsHandler() : nullptr);
    vx::ObjectRef<AssignPasswordPanel> self(this);
    const std::string email = TextOf(_recoveryEmail);
    handler->AddSuccessWithResultHandler([self, email](bool isEmailConfirmed) {
        if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer()) {
            player->IsPasswordProtected = true;
            player->RecoveryEmail = email;
            player->RecoveryEmailConfirmed = isEmailConfirmed;
        }
        if (AuthenticationPanel::IsCurrentlyInstanced())
            AuthenticationPanel::Singleton()->ShowHint(isEmailConfirmed ? "AssignPasswordPanel_Success"
                                                                        : "AssignPasswordPanel_SuccessButNeedsConfirmation");
        PlayerAccountPanel::RefreshInTopBanner();
        // The account has changed whether or not the form still exists, so the player and the
        // banner are updated before this test.
        if (!self.alive()) return;
        // Wiped without notification: a change event would run the check on the emptied fields and
        // raise errors after a success.
        for (const auto& field : {self->_newPassword, self->_confirmPassword, self->_oldPassword})
            if (field.alive()) field->SetTextWithoutNotify("");
    });
    handler->AddFailureHandler([](std::string, std::exception_ptr exception) {
        Battlefield::GUI::Riruva::ShowError(exception, "Unable to set new password");
    });
    ApiProxy::AuthenticationManager::Singleton()->ChangePassword(std::move(oldPassword), TextOf(_newPassword), email, handler);
}

void AssignPasswordPanel::Cancel() {
    if (!AuthenticationPanel::IsCurrentlyInstanced()) return;
    // Equal forms mean that there is nothing to go back to.
    auto* panel = AuthenticationPanel::Singleton();
    if (panel->PreviouslyOpenedForm() != AuthenticationPanel::CurrentlyOpenedForm()) panel->ShowPreviousForm(nullptr);
}

void AssignPasswordPanel::ProceedAfterSuccess() {
    if (AuthenticationPanel::IsCurrentlyInstanced()) AuthenticationPanel::Singleton()->ShowLoginForm(LoginFormType::None, nullptr);
    if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer()) player->IsPasswordProtected = true;
    LoadingScene::ProceedIfLoaded();
}

} // namespace Vexlings::Game::Menu
