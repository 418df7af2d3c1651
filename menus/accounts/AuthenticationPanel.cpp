/*
 * Switches between the account forms and remembers the current and the previous one. Open makes
 * sure that the panel's template exists, then ShowLoginForm finds the form object by name, shows
 * it, updates the history and raises FormShown. HideForm is the shared way out, used when a form
 * is replaced, when a log-in completes and when the panel is destroyed. Validation errors arrive
 * through SetCurrentError, which turns a key into a hint.
 */
#include "menus/accounts/AuthenticationPanel.h"

#include "backend/AuthenticationManager.h"
#include "menus/accounts/AuthenticationPanelTemplate.h"
#include "menus/accounts/AwaitableForm.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "runtime/exceptions/ExceptionCategory.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::AuthenticationPanel);

namespace Vexlings::Game::Menu {

using Battlefield::GUI::Riruva;

void AuthenticationPanel::EnsureTemplateRegistered() { AuthenticationPanelTemplate::EnsureRegistered(); }

void AuthenticationPanel::Open(LoginFormType form, Handler callbacks) {
    // The template has to be registered before Singleton() first needs the panel.
    if (!IsCurrentlyInstanced()) EnsureTemplateRegistered();
    Singleton()->ShowLoginForm(form, std::move(callbacks));
}

LoginFormType AuthenticationPanel::CurrentlyOpenedForm() {
    return IsCurrentlyInstanced() ? Singleton()->_currentlyOpenedForm : LoginFormType::None;
}

void AuthenticationPanel::InitializeOnAwake() {
    vx::ObjectRef<AuthenticationPanel> self(this);
    // A completed log-in puts the forms away, but for those that follow a log-in.
    _onAuthenticationCompleted = vx::Delegate<void()>::FromCallable("AuthenticationPanel.AuthenticationCompleted", [self] {
        if (!self.alive()) return;
        const LoginFormType current = self->_currentlyOpenedForm;
        if (current == LoginFormType::SecureAccount || current == LoginFormType::AssignPassword) return;
        self->HideForm(false, true);
    });
    // The delegate is kept in a field because HandleOnDestroy needs the same one to unsubscribe.
    ApiProxy::AuthenticationManager::Singleton()->AuthenticationCompleted.Add(_onAuthenticationCompleted);
}

void AuthenticationPanel::HandleOnDestroy() {
    if (ApiProxy::AuthenticationManager::IsCurrentlyInstanced())
        ApiProxy::AuthenticationManager::Singleton()->AuthenticationCompleted.Remove(_onAuthenticationCompleted);
    if (!Utils::ExecutionFlow::IsChangingScene()) HideForm(false, true);
}

void AuthenticationPanel::ReleaseReferences() {
    SingletonBehaviour<AuthenticationPanel>::ReleaseReferences();
    _onAuthenticationCompleted = {};
}

void AuthenticationPanel::ShowLoginForm(LoginFormType formToOpen, Handler callbacks) {
    // For AssignPassword the name looked for is "AssignPasswordPanel", so a new form type needs a
    // container child named to match.
    const std::string sectionName = ToString(formToOpen) + "Panel";
    vx::ObjectRef<AwaitableForm> form;
    if (_formsContainer.alive())
        for (const auto& child : _formsContainer->children())
            if (child->name() == sectionName) {
                form = child->GetComponent<AwaitableForm>();
                break;
            }
    if (!form.alive()) {
        if (formToOpen != LoginFormType::None)
            throw vx::NotImplementedException(vx::Format("ShowLoginForm does not support {0} yet", formToOpen));
        // No form is called that: the overlay goes, and the history stays as it was.
        HideForm(false, false);
        Utils::ExtensionMethods::SafeInvoke(FormShown, formToOpen);
        return;
    }
    AwaitableForm::Show(form.get(), std::move(callbacks));
    // HideForm closes Riruva, so it has to run before the new form's hint is shown below; the
    // other way round the hint would be closed at once.
    HideForm(formToOpen != LoginFormType::None, false);
    if (formToOpen != LoginFormType::None) {
        // Reopening the current form leaves the history alone; otherwise previous and current
        // would become equal and ShowPreviousForm would do nothing.
        if (_currentlyOpenedForm != formToOpen) {
            _previouslyOpenedForm = _currentlyOpenedForm;
            _currentlyOpenedForm = formToOpen;
        }
        if (_modalOverlay.alive()) _modalOverlay->SetActive(true);
        if (_hints.alive() && _hints->HasSection(sectionName)) _hints->Show(sectionName);
    }
    Utils::ExtensionMethods::SafeInvoke(FormShown, formToOpen);
}

// Going back swaps the two entries: after Register and then AssignPassword it shows Register, and
// a second call returns to AssignPassword.
void AuthenticationPanel::ShowPreviousForm(Handler callbacks) {
    if (_previouslyOpenedForm != _currentlyOpenedForm) ShowLoginForm(_previouslyOpenedForm, std::move(callbacks));
}

void AuthenticationPanel::SetCurrentlyOpenedForm(LoginFormType form) {
    if (_currentlyOpenedForm == form) return;
    _previouslyOpenedForm = _currentlyOpenedForm;
    _currentlyOpenedForm = form;
}

void AuthenticationPanel::HideForm(bool isAnotherFormReplacingCurrentOne, bool updateCurrentAndHistory) {
    if (_modalOverlay.alive() && !isAnotherFormReplacingCurrentOne) _modalOverlay->SetActive(false);
    // With AssignPassword current, it becomes the previous form and current becomes None. A
    // repeated call changes nothing, so the last real form is not overwritten by None.
    if (updateCurrentAndHistory && _currentlyOpenedForm != LoginFormType::None) {
        _previouslyOpenedForm = _currentlyOpenedForm;
        _currentlyOpenedForm = LoginFormType::None;
    }
    Riruva::Close();
}

bool AuthenticationPanel::ShowHint(const std::string& hint) {
    if (_hints.alive() && _hints->HasSection(hint)) {
        _hints->Show(hint);
        return true;
    }
    Engine::Debug::LogException(
        Exceptions::UnallowedOperationException(vx::Format("Unable to show Authentication hint named '{0}'", hint)));
    return false;
}

void AuthenticationPanel::SetCurrentError(const std::string& value) {
    // A repeated key returns early, so the same hint is not shown again on each keystroke. Without
    // the panel the key is not stored either, and can still be shown once the panel exists.
    if (value == _currentError || !IsCurrentlyInstanced()) return;
    _currentError = value;
    // An empty key, or one without a hint section, goes on to hide the last error.
    if (!value.empty() && Singleton()->ShowHint(value)) return;
    Riruva::HideLastError(Exceptions::ExceptionCategory::Generic);
}

} // namespace Vexlings::Game::Menu
