/*
 * Wires the four choices of the secure-account form to their actions and carries each one through
 * to the closing of the forms. Assigning a password hands over to another form of
 * AuthenticationPanel, while both external links share MapAccount, which differs only by provider.
 * Listeners and late answers hold ObjectRefs and test them when they run, since the panel or the
 * button may be gone by then. Skipping answers the first handler in _ownCallbacks instead of a
 * button's.
 */
#include "menus/accounts/SecureAccountPanel.h"

#include "backend/AppleManager.h"
#include "backend/Extensions.h"
#include "backend/ExternalAccountManager.h"
#include "backend/LoginFormType.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::SecureAccountPanel);

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Callbacks;
using Battlefield::GUI::Hint;
using Battlefield::GUI::Riruva;
using Battlefield::GUI::VexlingsButton;
using Models::ExternalAccountProvider;
using Utils::CallbacksExtensions;

// Puts the button's own handler inside a fresh one, so that the form opened next can report back
// to the button. A null caller is accepted and leaves nothing to wrap.
std::shared_ptr<Callbacks<void>> AroundCaller(VexlingsButton* caller) {
    return CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
}

void CloseForms(std::shared_ptr<Callbacks<void>> callbacks) { AuthenticationPanel::Open(LoginFormType::None, std::move(callbacks)); }

} // namespace

void SecureAccountPanel::Awake() {
    vx::ObjectRef<SecureAccountPanel> self(this);
    // The member-function pointer lets one lambda serve three buttons. A click after the panel is
    // gone does nothing, and a dead button reaches the action as null.
    const auto bind = [self](const vx::ObjectRef<VexlingsButton>& button, void (SecureAccountPanel::*action)(VexlingsButton*)) {
        if (!button.alive()) return;
        vx::ObjectRef<VexlingsButton> target = button;
        button->onClick().AddListener([self, target, action] {
            if (self.alive()) (self.get()->*action)(target.alive() ? target.get() : nullptr);
        });
    };
    bind(_assignPasswordButton, &SecureAccountPanel::AssignPassword);
    bind(_facebookButton, &SecureAccountPanel::MapAccountToFacebook);
    bind(_appleLoginButton, &SecureAccountPanel::MapAccountToApple);
    if (_skipButton.alive())
        _skipButton->onClick().AddListener([self] {
            if (self.alive()) self->SkipStep();
        });
}

void SecureAccountPanel::Initialize() {
    // Set both ways, so the scene's own active state for this button does not matter.
    if (_appleLoginButton.alive()) _appleLoginButton->gameObjectPtr()->SetActive(ApiProxy::AppleManager::IsAppleLoginSupported());
}

void SecureAccountPanel::AssignPassword(VexlingsButton* caller) { AuthenticationPanel::Open(LoginFormType::AssignPassword, AroundCaller(caller)); }

void SecureAccountPanel::MapAccountToFacebook(VexlingsButton* caller) { MapAccount(caller, ExternalAccountProvider::Facebook); }

void SecureAccountPanel::MapAccountToApple(VexlingsButton* caller) { MapAccount(caller, ExternalAccountProvider::Apple); }

void SecureAccountPanel::MapAccount(VexlingsButton* caller, ExternalAccountProvider provider) {
    // The link runs under a handler of its own: the form shows the outcome through the advisor,
    // and the button is only told once the forms close.
    auto linking = std::make_shared<Callbacks<void>>();
    // The answer may come after this method has returned, so the handlers capture a checked
    // reference and a copy of the name, never the raw caller.
    vx::ObjectRef<VexlingsButton> button(caller);
    const std::string name = ToString(provider);
    // The forms close first: putting them away closes whatever the advisor shows.
    linking->AddSuccessHandler([button, name] {
        CloseForms(AroundCaller(button.alive() ? button.get() : nullptr));
        Riruva::Show(vx::Format("Your account is now connected with {0}", name), "Link successful", Hint::HintType::Success, false,
                     nullptr, {});
    });
    // A failure leaves the forms open, because CloseForms runs only on success.
    linking->AddFailureHandler([](std::string message, std::exception_ptr exception) {
        Riruva::Show(ApiProxy::Extensions::GetUserMessage(exception, message), "An error has occurred", Hint::HintType::Error, false,
                     nullptr, {});
    });
    try {
        ApiProxy::ExternalAccountManager::BindAccount(linking, provider);
    } catch (...) {
        // An exception thrown while the link is being started goes to the same handler, so the
        // player sees it through the failure message above.
        CallbacksExtensions::Fail(linking, vx::Format("Unable to link your {0} account", name), std::current_exception());
    }
}

void SecureAccountPanel::SkipStep() {
    // Read once, before the forms close; with no handler waiting, the later steps receive null.
    const Handler callbacks = _ownCallbacks.empty() ? nullptr : _ownCallbacks.front();
    try {
        CallbacksExtensions::Start(callbacks);
        CloseForms(nullptr);
        Riruva::Show("Remember to protect your account later, in your account options", "Account still weak", Hint::HintType::Error,
                     true, nullptr, {}, callbacks);
        CallbacksExtensions::Succeed(callbacks);
    } catch (...) {
        // The waiting handler is told of the failure first, then the exception goes on to whoever
        // raised the click.
        CallbacksExtensions::Fail(callbacks, "Unable to skip the account protection", std::current_exception());
        throw;
    }
}

} // namespace Vexlings::Game::Menu
