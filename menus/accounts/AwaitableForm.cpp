/*
 * Switches between account forms and settles the handlers recorded on the way. Show completes the
 * entries waiting for the form it is given, records the new handler, activates the form, makes it
 * current and then closes the previous one. The current form and the waiting list are static, so
 * all forms share them, and OnDisable reads them to decide whether every wait ends.
 */
#include "menus/accounts/AwaitableForm.h"

#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>

namespace Vexlings::Game::Menu {

using Utils::CallbacksExtensions;

vx::ObjectRef<AwaitableForm> AwaitableForm::CurrentlyOpenedForm() {
    if (!_currentlyOpenedForm.alive()) _currentlyOpenedForm.reset();
    return _currentlyOpenedForm;
}

void AwaitableForm::Show(AwaitableForm* form, Handler callbacks) {
    const vx::ObjectRef<AwaitableForm> current = CurrentlyOpenedForm();
    if (current.get() == form) return;
    // Coming back to a form completes what was started from it, newest first.
    for (std::size_t i = _activeCallbacks.size(); i-- > 0;) {
        // Completing an entry runs its handler, which may call Show and shorten the list, so the
        // index is tested again.
        if (i >= _activeCallbacks.size()) continue;
        const auto& trigger = _activeCallbacks[i].FormThatTriggersSuccess;
        // A trigger that has been destroyed counts as no form, so its entry completes on
        // Show(nullptr).
        if ((trigger.alive() ? trigger.get() : nullptr) == form) Complete(i);
    }
    if (form != nullptr) {
        if (callbacks) {
            _activeCallbacks.push_back({callbacks, current, vx::ObjectRef<AwaitableForm>(form)});
            form->_ownCallbacks.push_back(callbacks);
            // The caller's operation stays under way until the entry completes.
            CallbacksExtensions::Start(callbacks);
        }
        form->gameObjectPtr()->SetActive(true);
    }
    // Set before the old form closes: its OnDisable then finds another form current and completes
    // nothing, while after Show(nullptr) it finds none and ends all waits.
    _currentlyOpenedForm = vx::ObjectRef<AwaitableForm>(form);
    if (current.alive()) current->Close();
}

void AwaitableForm::Complete(std::size_t index) {
    // Taken out of the list before the handler runs, so a handler that calls Show cannot complete
    // the same entry twice.
    AwaitableCallbacks entry = std::move(_activeCallbacks[index]);
    _activeCallbacks.erase(_activeCallbacks.begin() + static_cast<std::ptrdiff_t>(index));
    if (auto& opened = entry.FormOpenedWhenThoseCallbacksWereCreated; opened.alive())
        std::erase(opened->_ownCallbacks, entry.Callbacks);
    CallbacksExtensions::Succeed(entry.Callbacks);
}

void AwaitableForm::CompleteAll() {
    while (!_activeCallbacks.empty()) Complete(_activeCallbacks.size() - 1);
}

void AwaitableForm::Close() {
    switch (ClosingMode()) {
    case ClosingModes::Destroy: Engine::Destroy(gameObject()); return;
    case ClosingModes::Disable: gameObjectPtr()->SetActive(false); return;
    }
    throw vx::NotSupportedException(vx::Format("Closing mode {0} is not supported", ClosingMode()));
}

void AwaitableForm::EnsureInitialized() {
    if (_isInitialized) return;
    // Set first, so a nested call from Initialize returns at once.
    _isInitialized = true;
    Initialize();
}

void AwaitableForm::OnEnable() { HandleOnEnabled(); }

void AwaitableForm::OnDisable() {
    HandleOnDisabled();
    // The form on screen going (or a form going while none is on screen) ends every wait; a form
    // put away while another shows completes nothing.
    const auto current = CurrentlyOpenedForm();
    if (!current.alive() || current.get() == this) CompleteAll();
}

void AwaitableForm::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _ownCallbacks.clear();
}

} // namespace Vexlings::Game::Menu
