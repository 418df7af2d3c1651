/*
 * Left clicks and submits both end in Press, which invokes the click event only while the button
 * is active, enabled and interactable; other mouse buttons are ignored.
 */
#include "engine/ui/controls/Button.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/events/PointerEventData.h"

namespace Engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::Button);
