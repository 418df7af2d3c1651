#pragma once
// The host of the account forms, on a canvas of its own above every scene: it finds a form by its
// type's name, keeps the form on screen and the one before it, dims the scene behind the forms,
// shows the forms' help and their current validation error as hints, and tells who listens which
// form it shows. The log-in flows open their forms through it, and so do menu panels.

#include "backend/LoginFormType.h"
#include "runtime/SingletonBehaviour.h"
#include "ui/toolkit/advisor/HintCollection.h"

#include "base/types/Delegate.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
} // namespace Vexlings::Game::Battlefield::GUI

namespace Vexlings::Game::Menu {

class AuthenticationPanel final : public Utils::SingletonBehaviour<AuthenticationPanel> {
public:
    using Handler = std::shared_ptr<Battlefield::GUI::Callbacks<void>>;
    static constexpr bool kDoNotDestroyOnLoad = true;
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"AuthenticationPanel", 15,
                                                          Utils::GuiPrefabCanvasMode::OwnCanvas};

    // Scene data: the dimming overlay, the parent of the form objects (each named after its form
    // type followed by "Panel"), and the hints (a form's help under the form object's name, the
    // validation errors under their keys).
    vx::ObjectRef<Engine::SceneObject> _modalOverlay;
    vx::ObjectRef<Engine::SceneObject> _formsContainer;
    vx::ObjectRef<Battlefield::GUI::HintCollection> _hints;

    template <class V>
    static void Fields(V& v) {
        v.Link("_modalOverlay", &AuthenticationPanel::_modalOverlay);
        v.Link("_formsContainer", &AuthenticationPanel::_formsContainer);
        v.Link("_hints", &AuthenticationPanel::_hints);
    }

    // Shows the form under the handler (which completes when the player leaves the form); None
    // hides the overlay. NotImplementedException for a form type without a form object.
    void ShowLoginForm(LoginFormType formToOpen, Handler callbacks);
    void ShowPreviousForm(Handler callbacks);
    // Records a form as current without showing anything.
    void SetCurrentlyOpenedForm(LoginFormType form);
    void HideForm(bool isAnotherFormReplacingCurrentOne, bool updateCurrentAndHistory);
    // Shows the hint section of that name; false, logged, when there is none.
    bool ShowHint(const std::string& hint);
    LoginFormType PreviouslyOpenedForm() const noexcept { return _previouslyOpenedForm; }

    // The form on screen; None without the panel.
    static LoginFormType CurrentlyOpenedForm();
    // The key of the validation error shown now; setting it shows its hint, or hides the error.
    static const std::string& CurrentError() noexcept { return _currentError; }
    static void SetCurrentError(const std::string& value);
    // Raised after every request to show a form, None included.
    static inline vx::Event<LoginFormType> FormShown;

    // The menus' answer to the log-in's request for a form.
    static void Open(LoginFormType form, Handler callbacks);
    // The panel's template, built in code unless the interface bundle ships one.
    static void EnsureTemplateRegistered();
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/authenticationpanel.prefab";

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;
    void ReleaseReferences() override;

private:
    LoginFormType _currentlyOpenedForm = LoginFormType::None;
    LoginFormType _previouslyOpenedForm = LoginFormType::None;
    vx::Delegate<void()> _onAuthenticationCompleted;
    static inline std::string _currentError;
};

} // namespace Vexlings::Game::Menu
