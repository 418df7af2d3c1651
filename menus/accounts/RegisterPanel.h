#pragma once
// The registration form, a new player's first screen: a nickname checked live with the server as
// it is typed, a portrait animal and a colour set shown on the player's banner, and the doors to
// the other ways of logging in. The account it registers is this device's, protected by the
// install's own secret.

#include "menus/accounts/AwaitableForm.h"

#include "base/types/ObjectRef.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Image;
class InputField;
class Sprite;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
class HintCollection;
namespace Controls::EntityMapped {
class PlayerBannerControl;
}
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class RegisterPanel final : public Engine::ComponentBase<RegisterPanel, AwaitableForm> {
public:
    // A colour set offered to a new player: main and secondary colours packed RRGGBBAA.
    struct DefaultColorSet {
        std::int32_t Id;
        const char* Name;
        std::uint32_t MainColor;
        std::uint32_t SecondaryColor;
    };
    static const std::array<DefaultColorSet, 5>& DefaultColorSets();

    // The validation error of a nickname's length ("Register_NicknameTooShortError" under 5
    // characters, "Register_NicknameTooLongError" from 21), counted in 16-bit text units; none
    // for an empty or a well-sized nickname.
    static std::optional<std::string> LengthError(const std::string& nickname);

    // Scene data.
    std::vector<vx::ObjectRef<Engine::Image>> _colorPickers;
    vx::ObjectRef<Engine::Image> _usernameValidationStatus;
    vx::ObjectRef<Engine::Sprite> _positiveCheckmark, _negativeCheckmark, _undeterminedCheckmark;
    vx::ObjectRef<Engine::Image> _usernameValidationLoader;
    vx::ObjectRef<Engine::InputField> _selectedUsername;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _registerButton, _showLoginButton, _passwordLoginButton,
        _facebookLoginButton, _appleLoginButton, _previousPortraitButton, _nextPortraitButton;
    vx::ObjectRef<Battlefield::GUI::HintCollection> _helpHints;
    vx::ObjectRef<Battlefield::GUI::Controls::EntityMapped::PlayerBannerControl> _playerBanner;

    template <class V>
    static void Fields(V& v) {
        v.Link("_colorPickers", &RegisterPanel::_colorPickers);
        v.Link("_usernameValidationStatus", &RegisterPanel::_usernameValidationStatus);
        v.Asset("_positiveCheckmark", &RegisterPanel::_positiveCheckmark);
        v.Asset("_negativeCheckmark", &RegisterPanel::_negativeCheckmark);
        v.Asset("_undeterminedCheckmark", &RegisterPanel::_undeterminedCheckmark);
        v.Link("_usernameValidationLoader", &RegisterPanel::_usernameValidationLoader);
        v.Link("_selectedUsername", &RegisterPanel::_selectedUsername);
        v.Link("_registerButton", &RegisterPanel::_registerButton);
        v.Link("_showLoginButton", &RegisterPanel::_showLoginButton);
        v.Link("_passwordLoginButton", &RegisterPanel::_passwordLoginButton);
        v.Link("_facebookLoginButton", &RegisterPanel::_facebookLoginButton);
        v.Link("_appleLoginButton", &RegisterPanel::_appleLoginButton);
        v.Link("_previousPortraitButton", &RegisterPanel::_previousPortraitButton);
        v.Link("_nextPortraitButton", &RegisterPanel::_nextPortraitButton);
        v.Link("_helpHints", &RegisterPanel::_helpHints);
        v.Link("_playerBanner", &RegisterPanel::_playerBanner);
    }

    // The nickname field changed.
    void CheckNicknameValidity(const std::string& nickname);
    // True when the nickname is the one last found available, or its availability check has just
    // been sent (the register button stays off until the answer); false with a length error or
    // an empty field.
    bool IsNicknameValid(const std::string& nickname);
    void ConfirmRegistration(Battlefield::GUI::VexlingsButton* button);
    void ChangeColor(Engine::Image* picker);
    // Moves the portrait animal by `change`, wrapping from 3 to 1 and from 1 to 3.
    void ChangePortrait(int change);
    void ShowLoginButtons();
    void GoToPasswordLogin(Battlefield::GUI::VexlingsButton* button);
    void GoToFacebookLogin(Battlefield::GUI::VexlingsButton* button);
    void GoToAppleLogin(Battlefield::GUI::VexlingsButton* button);
    void OpenNicknamePrompt();

    // The nickname typed in the authentication panel's registration form; empty without the panel.
    static std::string ChosenNickname();
    std::int32_t SelectedPortraitAnimalTypeIndex() const noexcept { return _selectedPortraitAnimalTypeIndex; }
    std::int32_t SelectedColorSetId() const noexcept { return _selectedColor; }
    const std::string& LastSuccessfullyCheckedNickname() const noexcept { return _lastSuccessfullyCheckedNickname; }
    // Whether the availability spinner is turning.
    bool IsChecking() const;

    void Awake() override;
    void Start() override;
    void ReleaseReferences() override;

protected:
    void HandleOnEnabled() override;

private:
    void RefreshPortrait();
    void ShowStatus(const vx::ObjectRef<Engine::Sprite>& sprite);
    void SetSpinner(bool visible);

    std::int32_t _selectedPortraitAnimalTypeIndex = 1;
    std::int32_t _selectedColor = 1;
    std::string _lastSuccessfullyCheckedNickname;
    bool _helpShown = false;
    bool _started = false;
};

} // namespace Vexlings::Game::Menu
