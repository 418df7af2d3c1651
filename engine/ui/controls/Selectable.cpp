/*
 * Keeps three flags, pointer inside, pointer down and selected, and derives one visible state from
 * them together with the interactable checks. Event handlers change a flag and then re-evaluate;
 * setters for looks redraw the current state at once. Both paths end in DoStateTransition, which
 * derived controls can override and which writes a sprite or a tint to the target image.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEventData.h"

namespace Engine {

void Selectable::Awake() {
    // An image assigned beforehand is kept; the object's own Image is just the fallback.
    if (!_targetGraphic.has_value()) _targetGraphic = GetComponent<Image>();
}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // Drops a press in progress, so turning the control back on does not show it as pressed. The
    // inside and selected flags stay, and it may return highlighted or selected.
    if (!value) _isPointerDown = false;
    if (isActiveAndEnabled()) EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTransition(Transition value) {
    // A sprite swap left behind would keep showing its state's sprite.
    if (_transition == Transition::SpriteSwap && value != Transition::SpriteSwap && _targetGraphic.alive())
        _targetGraphic->SetOverrideSprite({});
    _transition = value;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetColors(const ColorBlock& value) {
    _colors = value;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetSpriteState(const SpriteState& value) {
    _spriteState = value;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetTargetGraphic(vx::ObjectRef<Image> value) {
    _targetGraphic = std::move(value);
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

// Walks from this object up to the root. A single enabled group that is not interactable is enough
// to block the control, whatever the groups nearer to it say.
bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    for (const SceneObject* o = gameObjectPtr(); o; o = o->parentPtr())
        for (const auto& c : o->components())
            if (auto* group = ComponentCast<const CanvasGroup>(c.get()); group && group->enabled() && !group->IsDestroyed() &&
                                                                           !group->interactable())
                return false;
    return true;
}

// The order of the tests is the priority. A control that is hovered, selected and held shows
// Pressed; once released it shows Selected, and Highlighted appears only after the selection has
// gone.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_isPointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Asks the event system for the selection; _hasSelection itself changes in OnSelect and
// OnDeselect.
void Selectable::Select() {
    if (EventSystem* events = EventSystem::current(); events && gameObjectPtr()) events->SetSelectedGameObject(gameObjectPtr());
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // The flags still change on an inactive control, but nothing is drawn until OnEnable shows the
    // state.
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!_targetGraphic.alive()) return;
    if (_transition == Transition::SpriteSwap) {
        vx::ObjectRef<Sprite> shown;
        switch (state) {
            // Leaves the override empty, as does a state with no sprite assigned, so the image
            // returns to its own sprite.
            case SelectionState::Normal: break;
            case SelectionState::Highlighted: shown = _spriteState.highlightedSprite; break;
            case SelectionState::Pressed: shown = _spriteState.pressedSprite; break;
            case SelectionState::Selected: shown = _spriteState.selectedSprite; break;
            case SelectionState::Disabled: shown = _spriteState.disabledSprite; break;
        }
        _targetGraphic->SetOverrideSprite(std::move(shown));
        return;
    }
    // None and Animation leave the image untouched.
    if (_transition != Transition::ColorTint) return;
    Color tint;
    switch (state) {
        case SelectionState::Normal: tint = _colors.normalColor; break;
        case SelectionState::Highlighted: tint = _colors.highlightedColor; break;
        case SelectionState::Pressed: tint = _colors.pressedColor; break;
        case SelectionState::Selected: tint = _colors.selectedColor; break;
        case SelectionState::Disabled: tint = _colors.disabledColor; break;
    }
    _targetGraphic->SetRendererColor(tint * _colors.colorMultiplier);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when the control is not interactable: Disabled outranks Pressed, so the press stays
    // hidden until interaction is allowed.
    _isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // No interactable check here, so a control disabled during a press still forgets it on
    // release.
    _isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnEnable() { DoStateTransition(currentSelectionState(), true); }

void Selectable::OnDisable() {
    // A control that is off may miss the exit, release or deselect that would clear these, and
    // would come back in a stale state.
    _isPointerInside = false;
    _isPointerDown = false;
    _hasSelection = false;
    // Called directly because EvaluateAndTransitionToSelectionState returns early on an inactive
    // control. With the flags cleared, the image is left in Normal or Disabled.
    DoStateTransition(currentSelectionState(), true);
}

} // namespace Engine
