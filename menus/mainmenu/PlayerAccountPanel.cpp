/*
 * Shows one player's log-in state in the account section and runs the actions behind its buttons.
 * Awake wires the clicks, and the first Refresh binds the player whose data the captions and
 * actions then use. An action wraps the clicked button as a handler and passes it on to the
 * backend, the advisor or the password form, so the outcome comes back to that button. Answers and
 * results arrive later, when the panel or button may be gone, so the lambdas hold object
 * references and check them when they run.
 */
#include "menus/mainmenu/PlayerAccountPanel.h"

#include "backend/AppleManager.h"
#include "backend/AuthenticationManager.h"
#include "backend/ExternalAccountManager.h"
#include "backend/LoginFormType.h"
#include "lobby/MatchSetup.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/framework/DeepLink.h"
#include "menus/mainmenu/PlayerAccountTexts.h"
#include "models/player/PlayerFull.h"
#include "runtime/ValueHelpers.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/controls/AccountSettingToggle.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::PlayerAccountPanel);

namespace Vexlings::Game::Menu {

namespace {

using ApiProxy::AppleManager;
using ApiProxy::AuthenticationManager;
using ApiProxy::ExternalAccountManager;
using Battlefield::GUI::Callbacks;
using Battlefield::GUI::Hint;
using Battlefield::GUI::Riruva;
using Battlefield::GUI::VexlingsButton;
using Models::ExternalAccountProvider;
using Utils::CallbacksExtensions;

// Callers pass null when the button has been destroyed before the answer came. WrapNew then gets
// no inner handler, and the call goes ahead without a button to report to.
std::shared_ptr<Callbacks<void>> AroundCaller(VexlingsButton* caller) {
    return CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
}

// A scene link that is missing or destroyed is skipped, so a panel that lacks one row can still
// refresh the others.
void SetText(const vx::ObjectRef<Engine::RichText>& label, const std::string& text) {
    if (label.alive()) label->SetText(text);
}

void SetText(const vx::ObjectRef<VexlingsButton>& button, const std::string& text) {
    if (button.alive()) button->SetText(text);
}

} // namespace

void PlayerAccountPanel::Awake() {
    vx::ObjectRef<PlayerAccountPanel> self(this);
    // Takes the action as a member function pointer, so one lambda serves all four buttons. A
    // button the scene does not link is left out without an error.
    const auto bind = [self](const vx::ObjectRef<VexlingsButton>& button, void (PlayerAccountPanel::*action)(VexlingsButton*)) {
        if (!button.alive()) return;
        vx::ObjectRef<VexlingsButton> target = button;
        // Both references are checked again at the click: a dead panel ignores it, while a dead
        // button only turns the caller into null, which the actions accept.
        button->onClick().AddListener([self, target, action] {
            if (self.alive()) (self.get()->*action)(target.alive() ? target.get() : nullptr);
        });
    };
    bind(_logoutButton, &PlayerAccountPanel::Logout);
    bind(_passwordButton, &PlayerAccountPanel::ChangePassword);
    bind(_facebookButton, &PlayerAccountPanel::FacebookConnect);
    bind(_appleButton, &PlayerAccountPanel::AppleConnect);
}

// Once a player is bound, showing the panel again leaves its texts as they were; a change has to
// call Refresh itself. If nobody was logged in the first time, the player is still null and the
// next enabling tries again.
void PlayerAccountPanel::OnEnable() {
    if (!_player) Refresh();
}

void PlayerAccountPanel::ReleaseReferences() {
    BasicHintProvider::ReleaseReferences();
    _player.reset();
}

void PlayerAccountPanel::RefreshInTopBanner() {
    // The check comes first, so Singleton() is asked only for a menu that already exists; with no
    // banner there is nothing to refresh.
    if (!RecapMenu::IsCurrentlyInstanced()) return;
    for (const auto& panel : RecapMenu::Singleton()->GetComponentsInChildren<PlayerAccountPanel>(true)) panel->Refresh();
}

void PlayerAccountPanel::Refresh() {
    // Binds once: a player already held is kept, even if another one is logged in by now.
    // ReleaseReferences drops it, after which this line would bind afresh.
    if (!_player) _player = AuthenticationManager::LoggedInPlayer();
    if (!_player) {
        // Logged and not thrown, so OnEnable and other callers carry on with the old texts in
        // place.
        Engine::Debug::LogException(vx::InvalidOperationException(
            "Player profile panel has been opened but AuthenticationManager is not logged in yet!"));
        return;
    }
    const Models::PlayerFull& player = *_player;
    SetText(_logoutCaption, PlayerAccountTexts::LogoutCaption(player));
    SetText(_passwordCaption, PlayerAccountTexts::PasswordCaption(player));
    SetText(_passwordButton, PlayerAccountTexts::PasswordButton(player));
    // The social-network name is the logged-in player's, whoever the panel shows.
    Models::PlayerFull shown = player;
    const auto loggedIn = AuthenticationManager::LoggedInPlayer();
    // With nobody logged in the name is empty, and the caption of a linked player stops at
    // "Connected to Facebook". Only the copy is changed; whether the account is linked still comes
    // from the bound player.
    shown.FacebookName = loggedIn ? loggedIn->FacebookName : std::string();
    SetText(_facebookCaption, PlayerAccountTexts::FacebookCaption(shown));
    SetText(_facebookButton, PlayerAccountTexts::FacebookButton(player));
    // The name-search toggle makes sense only for a linked account, so it follows the link at each
    // refresh.
    if (_facebookNameSearches.alive()) _facebookNameSearches->gameObjectPtr()->SetActive(player.IsLinkedToFacebook());
    if (_appleButton.alive()) {
        const vx::ObjectRef<Engine::SceneObject> row = _appleButton->gameObjectPtr()->parent();
        const bool supported = AppleManager::IsAppleLoginSupported();
        if (row.alive()) row->SetActive(supported);
        // A hidden row keeps its former texts, since nobody can see them.
        if (supported) {
            SetText(_appleCaption, PlayerAccountTexts::AppleCaption(player));
            SetText(_appleButton, PlayerAccountTexts::AppleButton(player));
        }
    }
    // Roles is a set of flags, so an admin who also holds other roles still gets the button.
    if (_adminButton.alive())
        _adminButton->gameObjectPtr()->SetActive(vx::HasFlag(player.Roles, Models::AuthorizationRoles::Admin));
}

void PlayerAccountPanel::Logout(VexlingsButton* caller) {
    const auto player = _player ? _player : AuthenticationManager::LoggedInPlayer();
    if (!player) return;
    // The refusal is worked out before any question is asked: a player in a match, or one whose
    // account would be lost, sees only the reason and never the confirmation.
    const auto refusal =
        PlayerAccountTexts::LogoutRefusal(*player, ApiProxy::MatchSetup::Id().has_value(), AppleManager::IsAppleLoginSupported());
    auto* popups = ::Ostrel::PopupManager::Singleton();
    if (refusal) {
        popups->ShowPopup(refusal->Text, refusal->Title);
        return;
    }
    // The popup answers later, so the lambda keeps a checked reference instead of the raw caller
    // pointer.
    vx::ObjectRef<VexlingsButton> button(caller);
    popups->ShowPopupWithButtons(
        "Are you sure you want to log out?", "Logout", "Yes", "Oh God, no!",
        [button](::Ostrel::MessageBoxAction answer) {
            if (answer != ::Ostrel::MessageBoxAction::Proceed) return;
            AuthenticationManager::Singleton()->Logout(AroundCaller(button.alive() ? button.get() : nullptr));
        },
        ::Ostrel::MessageBoxIcon::None, std::nullopt, nullptr, ::Ostrel::MessageBoxAction::Proceed);
}

void PlayerAccountPanel::FacebookConnect(VexlingsButton* caller) { ToggleSocialConnection(caller, ExternalAccountProvider::Facebook); }

void PlayerAccountPanel::AppleConnect(VexlingsButton* caller) { ToggleSocialConnection(caller, ExternalAccountProvider::Apple); }

// The current link decides the direction: an unlinked provider is bound at once, a linked one is
// unbound only after the player confirms. Without a player the click does nothing.
void PlayerAccountPanel::ToggleSocialConnection(VexlingsButton* caller, ExternalAccountProvider provider) {
    const auto player = _player ? _player : AuthenticationManager::LoggedInPlayer();
    if (!player) return;
    // The enumeration's name fills the {0} of the messages and is also what UnlinkQuestion
    // compares with "Facebook".
    const std::string name = ToString(provider);
    vx::ObjectRef<PlayerAccountPanel> self(this);
    vx::ObjectRef<VexlingsButton> button(caller);
    // The advisor's message holds the button's wait until it is dismissed; a handler of its own
    // keeps the link's success from being reported twice.
    const auto done = [self, button, name](const char* format, const char* title, Hint::HintType type) {
        if (self.alive()) self->Refresh();
        Riruva::Show(vx::Format(format, name), title, type, false, nullptr, {},
                     AroundCaller(button.alive() ? button.get() : nullptr));
    };
    const bool linked = provider == ExternalAccountProvider::Facebook ? player->IsLinkedToFacebook()
                                                                      : vx::HasFlag(player->ExternalLogins, provider);
    if (!linked) {
        auto handler = AroundCaller(caller);
        // Added before BindAccount gets the handler, so even an immediate success is reported.
        handler->AddSuccessHandler([done] { done("Your account is now connected with {0}", "Account linked", Hint::HintType::Success); });
        ExternalAccountManager::BindAccount(handler, provider);
        return;
    }
    ::Ostrel::PopupManager::Singleton()->ShowPopupWithButtons(
        PlayerAccountTexts::UnlinkQuestion(name), "Unlink account", "Yes, I'm sure", "Wooops, no, no!",
        [button, provider, done](::Ostrel::MessageBoxAction answer) {
            if (answer != ::Ostrel::MessageBoxAction::Proceed) return;
            // Made only once the player has agreed, so a declined question leaves no handler
            // waiting on the button.
            auto handler = AroundCaller(button.alive() ? button.get() : nullptr);
            handler->AddSuccessHandler(
                [done] { done("Your account is no longer connected with {0}", "Link removed", Hint::HintType::Info); });
            ExternalAccountManager::UnbindAccount(handler, provider);
        },
        ::Ostrel::MessageBoxIcon::None, std::nullopt, nullptr, ::Ostrel::MessageBoxAction::Cancel);
}

// An open modal popup is hidden first to make way for the form. A missing player counts as
// unprotected and gets the form for assigning a password, not the one for changing it.
void PlayerAccountPanel::ChangePassword(VexlingsButton* caller) {
    if (Battlefield::GUI::ModalPopup::IsVisible()) Battlefield::GUI::ModalPopup::HidePopup();
    const auto player = _player ? _player : AuthenticationManager::LoggedInPlayer();
    const bool isProtected = player && player->IsPasswordProtected;
    AuthenticationPanel::Open(isProtected ? LoginFormType::ChangePassword : LoginFormType::AssignPassword, AroundCaller(caller));
}

// Runs the button's own click event, so a link passes through the same checks and questions as a
// real click. It relies on Awake having added the listeners. Apple has no section; a value outside
// the three throws, while a button the scene lacks is passed over.
void PlayerAccountPanel::ProcessDeepLink(DeepLink& deepLink) {
    const auto section = deepLink.GetNextUnparsedSection<AccountPanelButtons>();
    vx::ObjectRef<VexlingsButton> button;
    switch (section) {
    case AccountPanelButtons::Logout: button = _logoutButton; break;
    case AccountPanelButtons::ChangePassword: button = _passwordButton; break;
    case AccountPanelButtons::Facebook: button = _facebookButton; break;
    default: throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(section);
    }
    if (button.alive()) button->onClick().Invoke();
}

} // namespace Vexlings::Game::Menu
