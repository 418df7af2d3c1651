/*
 * Lets a new player choose a nickname, an animal portrait and a colour, shows the choices on a
 * banner, and registers the account. Each edit of the nickname passes through
 * CheckNicknameValidity to IsNicknameValid, which tests the length locally and then asks the
 * server. The answer comes back through a callback that records the accepted nickname and switches
 * the register button on. ConfirmRegistration sends only a nickname equal to that recorded one.
 * The other buttons lead to the password, Facebook and Apple log-ins.
 */
#include "menus/accounts/RegisterPanel.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RacesDictionary.h"
#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParametersWithData.h"
#include "backend/RestClient.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/startup/LoadingScene.h"
#include "models/player/PlayerFull.h"
#include "models/settings/LoginMode.h"
#include "models/staticdata/Skin.h"
#include "runtime/ExecutionCycle.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "utils/extensions/RestExtensions.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/InputField.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::RegisterPanel);

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Callbacks;
using Battlefield::GUI::Riruva;
using Battlefield::GUI::VexlingsButton;
using Utils::CallbacksExtensions;

// The 16-bit text units of a UTF-8 text: a character beyond the basic plane counts twice.
std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the width, so the text has to be well-formed UTF-8. "Zoé" is 4
        // bytes: two of width 1 and one lead byte 0xC3 of width 2, which makes 3 units. An emoji
        // of 4 bytes makes 2 units.
        const std::size_t width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += width == 4 ? 2 : 1;
        i += width;
    }
    return units;
}

// ToColor takes a signed number. A value such as 0x8A5051FF is above the signed maximum and turns
// negative in the cast, but its 32 bits stay the same.
Engine::Color Packed(std::uint32_t rgba) { return Utils::ExtensionMethods::ToColor(static_cast<std::int32_t>(rgba)); }

} // namespace

// The sets are used in two ways that have to agree: Start paints the first picker with the first
// set and so on, while ChangeColor finds a set by the number in the picker object's name. The
// first picker therefore has to be named "1", or a click would select another colour than the one
// it shows.
const std::array<RegisterPanel::DefaultColorSet, 5>& RegisterPanel::DefaultColorSets() {
    static const std::array<DefaultColorSet, 5> sets{{
        {1, "Basic red", 0x8A5051FF, 0xC09293FF},
        {2, "Basic yellow", 0x8A8150FF, 0xC0B992FF},
        {3, "Basic green", 0x56894FFF, 0x98BF91FF},
        {4, "Basic light blue", 0x4F7589FF, 0x91AFBFFF},
        {5, "Basic purple", 0x6E508AFF, 0xAA92C0FF},
    }};
    return sets;
}

// Returns the name of the error for AuthenticationPanel::SetCurrentError, or nothing when the
// length is from 5 to 20 units. "Anna" has 4 and is too short; 20 units pass and 21 are too long.
// An empty text gives no error, because an untouched field is not a mistake, so callers must deal
// with it themselves.
std::optional<std::string> RegisterPanel::LengthError(const std::string& nickname) {
    const std::size_t length = Utf16Length(nickname);
    if (length == 0) return std::nullopt;
    if (length < 5) return std::string("Register_NicknameTooShortError");
    if (length >= 21) return std::string("Register_NicknameTooLongError");
    return std::nullopt;
}

// Gives an empty text when the panel, the form or its field is absent, which a caller cannot tell
// from a field left empty.
std::string RegisterPanel::ChosenNickname() {
    if (!AuthenticationPanel::IsCurrentlyInstanced()) return {};
    const auto panel = AuthenticationPanel::Singleton()->GetComponentInChildren<RegisterPanel>(true);
    if (!panel.alive() || !panel->_selectedUsername.alive()) return {};
    return panel->_selectedUsername->text();
}

void RegisterPanel::Awake() {
    vx::ObjectRef<RegisterPanel> self(this);
    if (_selectedUsername.alive())
        _selectedUsername->onValueChanged().AddListener([self](const std::string& text) {
            if (self.alive()) self->CheckNicknameValidity(text);
        });
    // Each action receives the button that was clicked, so it can tie the request to that button's
    // handler. Both references are tested at the click, since either object may have gone by then.
    const auto bind = [self](const vx::ObjectRef<VexlingsButton>& button, void (RegisterPanel::*action)(VexlingsButton*)) {
        if (!button.alive()) return;
        vx::ObjectRef<VexlingsButton> target = button;
        button->onClick().AddListener([self, target, action] {
            if (self.alive() && target.alive()) (self.get()->*action)(target.get());
        });
    };
    bind(_registerButton, &RegisterPanel::ConfirmRegistration);
    bind(_passwordLoginButton, &RegisterPanel::GoToPasswordLogin);
    bind(_facebookLoginButton, &RegisterPanel::GoToFacebookLogin);
    bind(_appleLoginButton, &RegisterPanel::GoToAppleLogin);
    if (_showLoginButton.alive())
        _showLoginButton->onClick().AddListener([self] {
            if (self.alive()) self->ShowLoginButtons();
        });
    for (const auto& [button, change] : {std::pair{_previousPortraitButton, -1}, std::pair{_nextPortraitButton, 1}})
        if (button.alive())
            button->onClick().AddListener([self, step = change] {
                if (self.alive()) self->ChangePortrait(step);
            });
    for (const auto& picker : _colorPickers) {
        if (!picker.alive()) continue;
        // A picker is an image with a button on the same object; one without a button is still
        // painted by Start but cannot be clicked.
        auto button = picker->gameObject()->GetComponent<Engine::Button>();
        if (!button.alive()) continue;
        vx::ObjectRef<Engine::Image> target = picker;
        button->onClick().AddListener([self, target] {
            if (self.alive() && target.alive()) self->ChangeColor(target.get());
        });
    }
}

void RegisterPanel::Start() {
    if (_started) return;
    _started = true;
    AssetsDatabase::ResourceManager::Singleton();
    _selectedPortraitAnimalTypeIndex = Engine::Random::Range(1, 3);
    const auto& sets = DefaultColorSets();
    // Stops at the shorter of the two lists, so pickers beyond the fifth keep the colour they
    // already have.
    for (std::size_t i = 0; i < _colorPickers.size() && i < sets.size(); ++i)
        if (_colorPickers[i].alive()) _colorPickers[i]->SetColor(Packed(sets[i].MainColor));
    RefreshPortrait();
    if (!_colorPickers.empty()) {
        // The first colour is chosen through ChangeColor, as a click would do it, so that the
        // banner and _selectedColor start out in agreement.
        const auto& picker = _colorPickers[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_colorPickers.size())))];
        if (picker.alive()) ChangeColor(picker.get());
    }
    if (const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer(); player && _selectedUsername.alive()) {
        const std::string name = player->Name().value_or("");
        if (_playerBanner.alive()) _playerBanner->SetBannerName(name);
        // Set without notifying, because the listener would send an availability check for a name
        // this player already holds. The field is then locked, so the name cannot be edited here.
        _selectedUsername->SetTextWithoutNotify(name);
        _selectedUsername->SetInteractable(false);
    }
}

void RegisterPanel::ReleaseReferences() {
    AwaitableForm::ReleaseReferences();
    // The pickers are a list of references held by this class, so they are dropped here in
    // addition to what the base releases.
    _colorPickers.clear();
}

void RegisterPanel::HandleOnEnabled() {
    if (_helpShown || ApiProxy::AuthenticationManager::ManuallyLoggedOut()) return;
    // Set before the object is switched off and on again: each activation comes back to this
    // method, and without the flag the welcome would start over.
    _helpShown = true;
    // The form waits for the welcome, which a new player sees first on the loading screen.
    gameObjectPtr()->SetActive(false);
    // The cast gives null when the current scene is of another kind or there is none. The form
    // then returns at once with the intro hint, if the hints have that section.
    const auto loading = vx::ObjectRef<LoadingScene>(dynamic_cast<LoadingScene*>(BaseMenuScene::Current().get()));
    if (!loading.alive()) {
        gameObjectPtr()->SetActive(true);
        if (_helpHints.alive() && _helpHints->HasSection(_helpHints->_introName)) _helpHints->ShowIntro();
        return;
    }
    loading->UpdateProgress(0.0f, "");
    vx::ObjectRef<RegisterPanel> self(this);
    // The form stays inactive until this callback runs, and may have been destroyed in the
    // meantime.
    loading->ShowWelcomingTavvo([self] {
        if (!self.alive()) return;
        self->gameObjectPtr()->SetActive(true);
        using Utils::Coroutines::Async;
        // The hint follows the activation after a short delay that runs on unscaled time, so self
        // is tested once more inside it.
        Async::Call(0.05f, Async::Action::FromCallable("RegisterPanel.AfterWelcome", [self] {
                        if (!self.alive() || !self->_helpHints.alive() || !self->_helpHints->HasSection("AfterIntro")) return;
                        self->_helpHints->Show("AfterIntro");
                    }),
                    Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
    });
}

// The spinner's own visibility is the state: no separate flag exists, so code that shows or hides
// the spinner also changes this answer. Without a spinner the result is false.
bool RegisterPanel::IsChecking() const {
    return _usernameValidationLoader.alive() && _usernameValidationLoader->gameObjectPtr()->activeSelf();
}

void RegisterPanel::ShowStatus(const vx::ObjectRef<Engine::Sprite>& sprite) {
    if (!_usernameValidationStatus.alive()) return;
    _usernameValidationStatus->SetSprite(sprite);
    // The mark has to be activated as well, because an empty nickname hides its object.
    _usernameValidationStatus->gameObjectPtr()->SetActive(true);
}

void RegisterPanel::SetSpinner(bool visible) {
    if (_usernameValidationLoader.alive()) _usernameValidationLoader->gameObjectPtr()->SetActive(visible);
}

// Tells whether the nickname may go on, and updates the mark, spinner, button and error along the
// way. False means it was turned down here, as empty or of the wrong length. True means either
// that it is the one last found available or that a request for it has just been sent.
bool RegisterPanel::IsNicknameValid(const std::string& nickname) {
    // ConfirmRegistration calls this again at the click; the early return spares a nickname that
    // has already passed a second request.
    if (nickname == _lastSuccessfullyCheckedNickname && !nickname.empty()) return true;
    ShowStatus(_undeterminedCheckmark);
    SetSpinner(true);
    // The button stays off while the nickname is unproven; the success handler switches it on
    // again.
    if (_registerButton.alive()) _registerButton->SetInteractable(false);
    if (nickname.empty()) {
        if (_usernameValidationStatus.alive()) _usernameValidationStatus->gameObjectPtr()->SetActive(false);
        AuthenticationPanel::SetCurrentError("");
        return false;
    }
    // Checked before the server is asked, so a nickname of the wrong length costs no request.
    if (const auto error = LengthError(nickname)) {
        AuthenticationPanel::SetCurrentError(*error);
        return false;
    }
    vx::ObjectRef<RegisterPanel> self(this);
    // Only the answer for the nickname still in the field counts: a slower answer for an older
    // one is dropped.
    const auto stillTyped = [self, nickname] {
        return self.alive() && self->_selectedUsername.alive() && self->_selectedUsername->text() == nickname;
    };
    auto answer = std::make_shared<Callbacks<bool>>();
    answer->AddSuccessWithResultHandler([self, nickname, stillTyped](bool available) {
        // Typing "Fluff" and then "Fluffy" sends two requests. If the answer for "Fluff" arrives
        // while the field reads "Fluffy", it ends here and changes nothing.
        if (!stillTyped()) return;
        // Cleared before the result is looked at, so that after a refusal no earlier nickname
        // still counts as accepted.
        self->_lastSuccessfullyCheckedNickname.clear();
        if (available) {
            self->_lastSuccessfullyCheckedNickname = nickname;
            self->ShowStatus(self->_positiveCheckmark);
            if (self->_registerButton.alive()) self->_registerButton->SetInteractable(true);
            if (self->_playerBanner.alive()) self->_playerBanner->SetBannerName(nickname);
            AuthenticationPanel::SetCurrentError("");
        } else {
            AuthenticationPanel::SetCurrentError("Register_NicknameInUseError");
            self->ShowStatus(self->_negativeCheckmark);
        }
        self->SetSpinner(false);
    });
    answer->AddFailureHandler([self, stillTyped](std::string message, std::exception_ptr failure) {
        // Logged before self is tested, so the failure is recorded even when the form has gone.
        Engine::Debug::LogException(vx::Exception("Unable to determine if nickname is avalable. " + message, failure));
        if (!self.alive()) return;
        self->ShowStatus(self->_negativeCheckmark);
        AuthenticationPanel::SetCurrentError("");
        if (stillTyped()) self->SetSpinner(false);
    });
    Utils::ExtensionMethods::CallAsync<bool>(
        std::make_shared<ApiProxy::RequestParametersWithData>(ApiProxy::ApiConfig::Urls::CheckNicknameAvailability(), nickname),
        answer);
    // The request is on its way, and its answer is not part of this result.
    return true;
}

void RegisterPanel::CheckNicknameValidity(const std::string& nickname) {
    if (IsNicknameValid(nickname)) {
        // The intro hint has done its work once a nickname of acceptable length is typed, so it
        // closes without waiting for the server.
        Riruva::Close("Intro");
        return;
    }
    // Replaces the undetermined mark that IsNicknameValid has just set. An empty text is left out,
    // because showing a mark would bring back the one hidden for it.
    if (!nickname.empty()) ShowStatus(_negativeCheckmark);
    // After a local refusal no answer will come to stop the spinner, so it is stopped here.
    SetSpinner(false);
}

void RegisterPanel::ConfirmRegistration(VexlingsButton* button) {
    if (!_selectedUsername.alive()) return;
    const std::string nickname = _selectedUsername->text();
    // True covers both an accepted nickname and one whose check is still running; the comparison
    // below tells them apart.
    if (!IsNicknameValid(nickname)) return;
    // A nickname whose check has only just been sent is registered once it is found available.
    if (nickname != _lastSuccessfullyCheckedNickname) return;
    auto handler = CallbacksExtensions::WrapNew(button ? button->AsHandler() : nullptr);
    // The portrait index is cast straight to the animal type, so its values 1 to 3 have to stay in
    // step with that enum. The colour is sent as the id of a set, not as a colour value.
    ApiProxy::AuthenticationManager::Singleton()->RegisterNewAccount(
        nickname, static_cast<Models::AnimalType>(_selectedPortraitAnimalTypeIndex), _selectedColor, handler);
}

void RegisterPanel::ChangeColor(Engine::Image* picker) {
    if (picker == nullptr) return;
    std::int32_t id = 0;
    try {
        // stoi reads the leading digits and ignores the rest, so "3 (Clone)" gives 3. It throws
        // when the name does not start with a number or the number is too large, and the selection
        // then stays as it was.
        id = std::stoi(picker->gameObjectPtr()->name());
    } catch (...) {
        return;
    }
    for (const auto& set : DefaultColorSets()) {
        // An id that matches no set, such as 7, also leaves the selection and the banner
        // unchanged.
        if (set.Id != id) continue;
        _selectedColor = id;
        if (_playerBanner.alive()) _playerBanner->SetBannerColor(Packed(set.MainColor), Packed(set.SecondaryColor));
    }
}

void RegisterPanel::ChangePortrait(int change) {
    // The index goes round within 1 to 3: from 3 a step of 1 gives 4, which becomes 1, and from 1
    // a step of -1 gives 0, which becomes 3.
    _selectedPortraitAnimalTypeIndex += change;
    if (_selectedPortraitAnimalTypeIndex > 3) _selectedPortraitAnimalTypeIndex = 1;
    if (_selectedPortraitAnimalTypeIndex < 1) _selectedPortraitAnimalTypeIndex = 3;
    RefreshPortrait();
}

void RegisterPanel::RefreshPortrait() {
    if (!_playerBanner.alive()) return;
    try {
        // Having no generic skin is accepted quietly and the portrait stays; only an exception is
        // logged.
        if (const auto& skin = AssetsDatabase::RacesDictionary::GenericSkin())
            _playerBanner->SetAnimalPortrait(*skin, static_cast<Models::AnimalType>(_selectedPortraitAnimalTypeIndex));
    } catch (...) {
        // Without the races' content the banner keeps its portrait.
        Engine::Debug::LogException(std::current_exception());
    }
}

void RegisterPanel::ShowLoginButtons() {
    if (!_showLoginButton.alive()) return;
    vx::ObjectRef<RegisterPanel> self(this);
    // Swaps the single button for the log-in buttons. It is shared by the path without a
    // background, which runs it at once, and the animated one, which runs it between two
    // movements.
    auto finish = [self] {
        if (!self.alive()) return;
        self->_showLoginButton->gameObjectPtr()->SetActive(false);
        for (const auto& button : {self->_passwordLoginButton, self->_facebookLoginButton})
            if (button.alive()) button->gameObjectPtr()->SetActive(true);
        // Sign in with Apple exists on Apple's systems only.
        if (self->_appleLoginButton.alive()) self->_appleLoginButton->gameObjectPtr()->SetActive(false);
    };
    const vx::ObjectRef<Engine::SceneObject> background = _showLoginButton->gameObjectPtr()->parent();
    if (!background.alive()) {
        finish();
        return;
    }
    // The background shrinks to a hundredth of its width, the buttons are swapped while it is that
    // narrow, and then it grows back to full size.
    auto squeeze = Engine::Tweens::ScaleTo(*background, {0.01f, 0.8f, 1.0f}, 0.5f);
    squeeze->SetEase(Engine::Ease::InBounce);
    const vx::ObjectRef<Engine::SceneObject> target = background;
    squeeze->OnComplete([finish, target] {
        finish();
        // Tested after the swap, so the buttons still change when the background was destroyed
        // during the animation.
        if (!target.alive()) return;
        if (auto image = target->GetComponent<Engine::Image>(); image.alive()) image->SetEnabled(true);
        Engine::Tweens::ScaleTo(*target, {1.0f, 1.0f, 1.0f}, 1.0f)->SetEase(Engine::Ease::InOutBack);
    });
}

// This and the next two methods differ only in the log-in mode they ask for. The button may be
// null; otherwise its handler is wrapped, so that it follows the outcome of the request.
void RegisterPanel::GoToPasswordLogin(VexlingsButton* button) {
    ApiProxy::AuthenticationManager::Singleton()->UseAuthMethod(::Vexlings::LoginMode::UserPassword,
                                                                 CallbacksExtensions::WrapNew(button ? button->AsHandler() : nullptr));
}

void RegisterPanel::GoToFacebookLogin(VexlingsButton* button) {
    ApiProxy::AuthenticationManager::Singleton()->UseAuthMethod(::Vexlings::LoginMode::Facebook,
                                                                 CallbacksExtensions::WrapNew(button ? button->AsHandler() : nullptr));
}

void RegisterPanel::GoToAppleLogin(VexlingsButton* button) {
    ApiProxy::AuthenticationManager::Singleton()->UseAuthMethod(::Vexlings::LoginMode::Apple,
                                                                 CallbacksExtensions::WrapNew(button ? button->AsHandler() : nullptr));
}

void RegisterPanel::OpenNicknamePrompt() {
    // Puts the focus in the nickname field, so the player can type without tapping it first.
    if (_selectedUsername.alive()) _selectedUsername->ActivateInputField();
}

} // namespace Vexlings::Game::Menu
