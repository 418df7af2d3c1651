/*
 * Turns presses and releases, from pointer or hotkey, into hold events and at most one chosen
 * moment for the click. Both inputs take the same path through OnPointerDown and OnPointerUp,
 * which set _isHold before asking for the click; OnPointerClick checks it against the chosen
 * trigger, and DoNotTrigger lets no click through.
 */
#include "ui/toolkit/buttons/VexlingsHoldButton.h"

#include "utils/extensions/EventExtensions.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Vexlings::Game::Battlefield::GUI {

void VexlingsHoldButton::OnPointerDown(Engine::PointerEventData& eventData) {
    if (DoubleClick) {
        float now = Engine::Time::unscaledTime();
        float since = now - _lastClickTime;
        _lastClickTime = now;
        // Presses at 10.0 and 10.3 seconds are 0.3 apart, so the callback is asked. A consumed
        // press starts no hold and raises no ButtonPressed.
        if (since < 0.5f && DoubleClick()) return;
    }
    _isHold = true;
    VexlingsButtonWithHotkey::OnPointerDown(eventData);
    Utils::ExtensionMethods::SafeInvoke(ButtonPressed, this);
    if (TriggerOnPointerClick == TriggerChoices::OnPointerDown) OnPointerClick(eventData);
}

void VexlingsHoldButton::OnPointerUp(Engine::PointerEventData& eventData) {
    _isHold = false;
    VexlingsButtonWithHotkey::OnPointerUp(eventData);
    Utils::ExtensionMethods::SafeInvoke(ButtonReleased, this);
    if (TriggerOnPointerClick == TriggerChoices::OnPointerUp) OnPointerClick(eventData);
}

void VexlingsHoldButton::OnPointerClick(Engine::PointerEventData& eventData) {
    // The engine's own click after a release passes too; the click throttle absorbs it when the
    // release already clicked.
    bool passes = (TriggerOnPointerClick == TriggerChoices::OnPointerUp && !_isHold) ||
                  (TriggerOnPointerClick == TriggerChoices::OnPointerDown && _isHold);
    if (passes) VexlingsButtonWithHotkey::OnPointerClick(eventData);
}

void VexlingsHoldButton::CheckForHotkeys() {
    if (Hotkey == Engine::KeyCode::None) return;
    Engine::PointerEventData fresh;
    // The release is checked before interactability, so a button disabled during a hold can still
    // be let go by its key.
    if (_isHold) {
        if (Engine::Input::GetKeyUp(Hotkey)) OnPointerUp(fresh);
        return;
    }
    if (IsInteractable() && Engine::Input::GetKeyDown(Hotkey) && ModifierHeld()) OnPointerDown(fresh);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::VexlingsHoldButton);
