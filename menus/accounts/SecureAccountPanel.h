#pragma once
// The secure-account form that the hub opens for a weak account (no password, no external link):
// it offers a password, a social-network link or, where the device has it, Sign in with Apple, or a
// skip with a reminder. The hub's start-up step waits on the handler it opened the form with.

#include "menus/accounts/AwaitableForm.h"

#include "base/types/ObjectRef.h"
#include "models/player/ExternalAccountProvider.h"

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Menu {

class SecureAccountPanel final : public Engine::ComponentBase<SecureAccountPanel, AwaitableForm> {
public:
    using Button = Battlefield::GUI::VexlingsButton;

    // Scene data: the Sign in with Apple button, and the buttons of the other choices.
    vx::ObjectRef<Button> _appleLoginButton, _assignPasswordButton, _facebookButton, _skipButton;

    template <class V>
    static void Fields(V& v) {
        v.Link("_appleLoginButton", &SecureAccountPanel::_appleLoginButton);
        v.Link("_assignPasswordButton", &SecureAccountPanel::_assignPasswordButton);
        v.Link("_facebookButton", &SecureAccountPanel::_facebookButton);
        v.Link("_skipButton", &SecureAccountPanel::_skipButton);
    }

    void AssignPassword(Button* caller);
    void MapAccountToFacebook(Button* caller);
    void MapAccountToApple(Button* caller);
    // Closes the forms and reminds the player to protect the account later.
    void SkipStep();

    void Awake() override;

protected:
    void Initialize() override;

private:
    void MapAccount(Button* caller, Models::ExternalAccountProvider provider);
};

} // namespace Vexlings::Game::Menu
