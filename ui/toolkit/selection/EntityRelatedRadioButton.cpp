/*
 * Connects a radio button to its group: it joins on enable and leaves on disable. Selection goes
 * through the group, which calls back into SetSelected to have the button shown as selected.
 */
#include "ui/toolkit/selection/EntityRelatedRadioButton.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield::GUI {

ISelectableUiCollection* EntityRelatedRadioButton::RadioGroup() const {
    // A group that is a component counts only while it is alive; one that is no component has no
    // owner to ask, so its pointer is used as it stands.
    return _radioGroupOwner.alive() || (_radioGroup && !_radioGroupOwner.has_value()) ? _radioGroup : nullptr;
}

void EntityRelatedRadioButton::SetRadioGroup(ISelectableUiCollection* value) {
    _radioGroup = dynamic_cast<IManipulableSelectableUiCollection*>(value);
    _radioGroupOwner = vx::ObjectRef<Engine::Component>(dynamic_cast<Engine::Component*>(_radioGroup));
}

void EntityRelatedRadioButton::SetSelected(bool value) {
    auto* group = dynamic_cast<IManipulableSelectableUiCollection*>(RadioGroup());
    if (!group) return;
    if (value == _selected) {
        _loopAvoidance = false;
        return;
    }
    if (value) {
        // The group stores this button, then calls SetSelected(true) on it again; that inner call
        // finds the group's selection already equal and goes on to Select().
        group->SetSelectedButton(this);
        // The group selects a button it does not find selected: only show it once.
        if (!_selected) Select();
    } else {
        Deselect();
    }
}

Engine::RectTransform* EntityRelatedRadioButton::ElementTransform() const {
    return gameObjectPtr() ? gameObjectPtr()->GetComponent<Engine::RectTransform>().get() : nullptr;
}

void EntityRelatedRadioButton::OnEnable() {
    if (auto* group = dynamic_cast<IManipulableSelectableUiCollection*>(RadioGroup())) group->AddButton(this);
}

void EntityRelatedRadioButton::OnDisable() {
    if (auto* group = dynamic_cast<IManipulableSelectableUiCollection*>(RadioGroup())) group->RemoveButton(this);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::EntityRelatedRadioButton);
