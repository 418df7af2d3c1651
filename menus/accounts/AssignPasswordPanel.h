#pragma once
// The password form: protects an account with a password and a recovery e-mail address (the
// device-based account's own secret is what it replaces), or, with the old-password field, changes
// the password. It checks what is typed as it is typed and shows the first error the player has
// got to.

#include "menus/accounts/AwaitableForm.h"

#include "base/types/ObjectRef.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Component;
class InputField;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {
class VexlingsButton;
}

namespace Vexlings::Game::Menu {

class AssignPasswordPanel final : public Engine::ComponentBase<AssignPasswordPanel, AwaitableForm> {
public:
    // Scene data; the old-password field only on the change-password form.
    vx::ObjectRef<Engine::InputField> _oldPassword, _newPassword, _confirmPassword, _recoveryEmail;
    vx::ObjectRef<Battlefield::GUI::VexlingsButton> _confirmButton, _cancelButton, _proceedButton;

    template <class V>
    static void Fields(V& v) {
        v.Link("_oldPassword", &AssignPasswordPanel::_oldPassword);
        v.Link("_newPassword", &AssignPasswordPanel::_newPassword);
        v.Link("_confirmPassword", &AssignPasswordPanel::_confirmPassword);
        v.Link("_recoveryEmail", &AssignPasswordPanel::_recoveryEmail);
        v.Link("_confirmButton", &AssignPasswordPanel::_confirmButton);
        v.Link("_cancelButton", &AssignPasswordPanel::_cancelButton);
        v.Link("_proceedButton", &AssignPasswordPanel::_proceedButton);
    }

    // Checks the fields after a change of `caller` (a field, or the confirm button).
    void CheckPasswordValidity(Engine::Component* caller);
    void AssignPassword(Battlefield::GUI::VexlingsButton* button);
    void Cancel();
    // After a successful assignment on the loading screen: the forms go and the game moves on.
    void ProceedAfterSuccess();
    bool IsValid() const noexcept { return _isValid; }

    void Awake() override;
    void ReleaseReferences() override;

private:
    void BuildErrorsMapping();
    void Raise(const std::string& key, bool raised);

    // The raised flags in the order they were first recorded, and the controls each concerns.
    std::vector<std::pair<std::string, bool>> _currentErrors;
    std::map<std::string, std::vector<vx::ObjectRef<Engine::Component>>> _errorsMapping;
    bool _isValid = false;
};

} // namespace Vexlings::Game::Menu
