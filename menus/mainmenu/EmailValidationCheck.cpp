/*
 * Reminds a logged-in player to add or confirm a recovery e-mail address. CheckEmailValidity tests
 * the account, registers a template if no instance exists, stores the caller's handler in the
 * singleton and shows one of two hints through Riruva. InitializeOnAwake wires the hint buttons,
 * which later use that stored handler to open the account panel or to resend the confirmation
 * e-mail. The handler therefore has to be stored before a button can be pressed.
 */
#include "menus/mainmenu/EmailValidationCheck.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/LoginFormType.h"
#include "backend/RequestParameters.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "utils/extensions/RestExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::EmailValidationCheck);

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Hint;
using Battlefield::GUI::Riruva;
using Utils::CallbacksExtensions;

// Each hint sits on its own child of the root. Its buttons are left to InitializeOnAwake.
vx::ObjectRef<Hint> MakeHint(Engine::SceneObject* root, const std::string& name, const std::string& message) {
    auto hint = Engine::SceneObject::Create(name, root)->AddComponent<Hint>();
    hint->Title = "Your recovery e-mail";
    hint->Message = message;
    hint->Type = Hint::HintType::Info;
    hint->BlockBackground = false;
    return hint;
}

vx::ObjectRef<Engine::SceneObject> BuildTemplate() {
    auto root = Engine::SceneObject::CreateTemplate("EmailValidationCheck");
    auto check = root->AddComponent<EmailValidationCheck>();
    check->_recoveryEmailMissingHint =
        MakeHint(root.get(), "RecoveryEmailMissing",
                 "Your account has a password, but no e-mail address to get it back if you forget it: add one!");
    check->_recoveryEmailIsValidationPendingHint =
        MakeHint(root.get(), "RecoveryEmailValidationPending",
                 "Your recovery e-mail address is not confirmed yet: open the e-mail we sent you, or have it sent again.");
    return root;
}

} // namespace

void EmailValidationCheck::CheckEmailValidity(Handler callbacks) {
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // The player pointer is tested before its fields are read. A hint already on screen also ends
    // the check, so this reminder does not replace it.
    if (!ApiProxy::AuthenticationManager::IsLoggedIn() || !player || !player->IsPasswordProtected || player->RecoveryEmailConfirmed ||
        Riruva::IsHintBeingShown())
        return;
    // The template is registered before Singleton() is called, so that it is there when the
    // instance has to be made.
    if (!IsCurrentlyInstanced())
        Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                            [] { return BuildTemplate(); });
    EmailValidationCheck* check = Singleton();
    check->_callbacks = callbacks;
    // An address of blanks only counts as missing, as does an empty one, because the search finds
    // no other character in either.
    const bool missing = player->RecoveryEmail.find_first_not_of(" \t\r\n") == std::string::npos;
    Riruva::Show((missing ? check->_recoveryEmailMissingHint : check->_recoveryEmailIsValidationPendingHint).get(), callbacks);
}

void EmailValidationCheck::InitializeOnAwake() {
    // The buttons reach this check through a weak reference: the hints belong to it.
    vx::ObjectRef<EmailValidationCheck> self(this);
    const auto setAddress = vx::Delegate<void()>::FromCallable("EmailValidationCheck.SetEmailAddress", [self] {
        if (self.alive()) self->SetEmailAddress();
    });
    if (_recoveryEmailMissingHint.alive()) {
        // Clearing first drops any buttons the hint already carries; back() then reaches the entry
        // just added.
        _recoveryEmailMissingHint->HintButtons.clear();
        _recoveryEmailMissingHint->HintButtons.emplace_back("Add an address", vx::Event<>());
        _recoveryEmailMissingHint->HintButtons.back().second.Add(setAddress);
    }
    if (_recoveryEmailIsValidationPendingHint.alive()) {
        auto& buttons = _recoveryEmailIsValidationPendingHint->HintButtons;
        buttons.clear();
        buttons.emplace_back("Send it again", vx::Event<>());
        buttons.back().second.Add(vx::Delegate<void()>::FromCallable("EmailValidationCheck.Resend", [self] {
            if (self.alive()) self->ResendConfirmationEmail(self->_recoveryEmailIsValidationPendingHint.get());
        }));
        buttons.emplace_back("Change the address", vx::Event<>());
        buttons.back().second.Add(setAddress);
    }
}

void EmailValidationCheck::ReleaseReferences() {
    SingletonBehaviour<EmailValidationCheck>::ReleaseReferences();
    // Ends this object's share in the handler, which would otherwise last as long as the
    // component.
    _callbacks.reset();
}

// The address is set on the change-password form, and the panel gets the handler of the latest
// check.
void EmailValidationCheck::SetEmailAddress() { AuthenticationPanel::Open(LoginFormType::ChangePassword, _callbacks); }

void EmailValidationCheck::ResendConfirmationEmail(Hint*) {
    // Linked to the kept handler, the request keeps the step open while it runs and its failure
    // is shown by the endpoint's policy; the hint stays where it was then.
    auto sent = CallbacksExtensions::WrapNew(_callbacks);
    vx::ObjectRef<EmailValidationCheck> self(this);
    // Added before the request starts, so a quick answer cannot come ahead of it. The alive test
    // leaves the advisor alone when the check is gone by the time the answer arrives.
    sent->AddSuccessHandler([self] {
        if (self.alive()) Riruva::ProceedAfterExternalEvent();
    });
    Utils::ExtensionMethods::CallAsync(std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::ResendValidationEmail()),
                                       sent);
}

} // namespace Vexlings::Game::Menu
