#pragma once
// The log-in form with a user name and a password, with the request for an e-mail that resets a
// forgotten password.

#include "menus/accounts/AwaitableForm.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"

#include <string>

namespace Engine {
class InputField;
class RichText;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Menu {

class UserPasswordLoginPanel final : public Engine::ComponentBase<UserPasswordLoginPanel, AwaitableForm> {
public:
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _loginButton;
    vx::ObjectRef<Engine::InputField> _username, _password;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _passwordForgetButton, _otherMethodsButton;
    vx::ObjectRef<Engine::RichText> _passwordForgetText;
    Engine::Color _passwordForgetSuccessColor{0.2f, 0.6f, 0.2f, 1.0f};

    template <class V>
    static void Fields(V& v) {
        v.Link("_loginButton", &UserPasswordLoginPanel::_loginButton);
        v.Link("_username", &UserPasswordLoginPanel::_username);
        v.Link("_password", &UserPasswordLoginPanel::_password);
        v.Link("_passwordForgetButton", &UserPasswordLoginPanel::_passwordForgetButton);
        v.Link("_otherMethodsButton", &UserPasswordLoginPanel::_otherMethodsButton);
        v.Link("_passwordForgetText", &UserPasswordLoginPanel::_passwordForgetText);
        v.Value("_passwordForgetSuccessColor", &UserPasswordLoginPanel::_passwordForgetSuccessColor);
    }

    // On exactly when neither field is empty and the user name is longer than 4 characters.
    void CheckLoginButtonAvailability();
    void Login(Battlefield::GUI::VexlingsButton* button);
    void OtherMethods();
    void ResetPassword(Battlefield::GUI::VexlingsButton* button);
    // Asks the server ("accounts/passwordreset") to send a reset e-mail for the nickname or address.
    void CallPasswordReset(const std::string& nicknameOrEmail, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);

    void Awake() override;

protected:
    void HandleOnEnabled() override;
};

} // namespace Vexlings::Game::Menu
