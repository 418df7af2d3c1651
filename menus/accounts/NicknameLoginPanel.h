#pragma once
// The log-in form of a device-based account by its nickname: the account's password is this
// install's own secret, so the player types only the nickname.

#include "menus/accounts/AwaitableForm.h"

#include "base/types/ObjectRef.h"

#include <string>

namespace Engine {
class InputField;
}

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Menu {

class NicknameLoginPanel final : public Engine::ComponentBase<NicknameLoginPanel, AwaitableForm> {
public:
    vx::ObjectRef<Engine::InputField> _username;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _loginButton;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _closeButton;

    template <class V>
    static void Fields(V& v) {
        v.Link("_username", &NicknameLoginPanel::_username);
        v.Link("_loginButton", &NicknameLoginPanel::_loginButton);
        v.Link("_closeButton", &NicknameLoginPanel::_closeButton);
    }

    // The log-in button is on exactly when the nickname is longer than 4 characters.
    void CheckNickname(const std::string& text);
    void Login(Battlefield::GUI::VexlingsButton* button);
    // Asks before leaving a device-only account for the registration form.
    void Close();

    void Awake() override;

protected:
    void HandleOnEnabled() override;
};

} // namespace Vexlings::Game::Menu
