/*
 * Ties a control's look, an optional linked panel and the selected state together.
 * EnsureInitialized finds the control, hooks the click source and saves the looks; Select and
 * Deselect then apply a look, pass the change to the panel and raise SelectionChanged. Changes
 * also arrive from the panel, and _loopAvoidance keeps them from being sent back to it. A derived
 * class supplies SetSelected, which decides whether Select or Deselect runs.
 */
#include "ui/toolkit/selection/RadioButton.h"

#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/selection/NamedRadioButton.h"
#include "utils/extensions/EventExtensions.h"

#include "base/errors/Exception.h"
#include "base/types/Delegate.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/PointerEventData.h"

namespace Vexlings::Game::Battlefield::GUI {

void RadioButton::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _selectionChanged.Clear();
    _click.RemoveAllListeners();
    _button = {};
    _elementToDisplay = {};
    _defaultSprite = {};
}

void RadioButton::Awake() { EnsureInitialized(); }

// The body runs once. Select, Deselect and OnPointerClick call it as well as Awake, so a selection
// made before Awake already finds its control and saved looks.
void RadioButton::EnsureInitialized() {
    if (_initialized) return;
    _initialized = true;
    if (auto* object = gameObjectPtr()) _button = object->GetComponentInChildren<Engine::Selectable>(true);
    if (!_button.alive())
        throw vx::InvalidOperationException("A radio button needs a selectable control on its object or below it");
    // The listeners capture this beside a tracked reference and test that first, since the control
    // or the panel may outlive the radio button.
    vx::ObjectRef<Engine::Component> self(this);
    if (ClickSource == InputSource::ButtonComponent) {
        if (auto* push = dynamic_cast<Engine::Button*>(_button.get())) {
            push->onClick().AddListener([this, self] {
                if (self.alive()) OnClickAction();
            });
        } else if (auto trigger = _button->gameObject()->GetComponent<Engine::EventTrigger>(); trigger.alive()) {
            // Listeners are added in place: an interface event does not carry them along when moved.
            Engine::EventTrigger::Entry& entry = trigger->triggers().emplace_back();
            entry.eventID = Engine::EventTrigger::EventTriggerType::PointerClick;
            entry.callback.AddListener([this, self](Engine::BaseEventData&) {
                if (self.alive()) OnClickAction();
            });
        }
    }
    // Kept in a field because the sprite case sets the control's own transition to None, while
    // Select and Deselect still need to know which look to apply.
    _transitionType = _button->transition();
    if (_transitionType == Engine::Selectable::Transition::SpriteSwap) {
        // The radio button swaps the sprites itself, so the control's own swap must not fight it.
        if (_button->image().alive()) _defaultSprite = _button->image()->sprite();
        _button->SetTransition(Engine::Selectable::Transition::None);
    } else if (_transitionType == Engine::Selectable::Transition::ColorTint) {
        _baseColor = _button->colors().normalColor;
        _selectedColor = _button->colors().pressedColor;
    }
    if (_elementToDisplay.alive()) {
        // The panel joins its exclusion group under the name it has when it initialises.
        if (auto* named = dynamic_cast<NamedRadioButton*>(this)) _elementToDisplay->ExclusionGroup = named->RadioGroup;
        _elementToDisplay->SelectionChanged().Add(vx::Delegate<void(bool)>::FromCallable(
            "RadioButton.FollowLinkedPanel",
            [this, self](bool selected) {
                if (!self.alive()) return;
                // With the flag set, Select or Deselect still changes the look and raises the
                // event but does not call the panel that has just reported the change.
                _loopAvoidance = true;
                SetSelected(selected);
                _loopAvoidance = false;
            },
            vx::ObjectRef<vx::Object>(this)));
    }
}

void RadioButton::Select() {
    EnsureInitialized();
    // Set before the panel is told: if the panel reports true straight back, a SetSelected that
    // compares with _selected, as in NamedRadioButton, stops there.
    _selected = true;
    if (_transitionType == Engine::Selectable::Transition::SpriteSwap) {
        if (_button.alive() && _button->image().alive()) _button->image()->SetSprite(_button->spriteState().pressedSprite);
    } else if (_transitionType == Engine::Selectable::Transition::ColorTint) {
        GuiExtensions::ChangeNormalColor(_button.get(), _selectedColor);
    }
    if (_elementToDisplay.alive() && !_loopAvoidance) _elementToDisplay->SetSelected(true);
    Utils::ExtensionMethods::SafeInvoke(_selectionChanged, true);
}

void RadioButton::Deselect() {
    EnsureInitialized();
    _selected = false;
    if (_transitionType == Engine::Selectable::Transition::SpriteSwap) {
        if (_button.alive() && _button->image().alive()) _button->image()->SetSprite(_defaultSprite);
    } else if (_transitionType == Engine::Selectable::Transition::ColorTint) {
        GuiExtensions::ChangeNormalColor(_button.get(), _baseColor);
    }
    if (_elementToDisplay.alive() && !_loopAvoidance) _elementToDisplay->SetSelected(false);
    Utils::ExtensionMethods::SafeInvoke(_selectionChanged, false);
}

void RadioButton::ApplySelectOnClick() {
    // A click on an already selected button passes false with DeselectOnSecondClick and true
    // without it; NamedRadioButton treats the latter as no change.
    if (SelectOnClick) SetSelected(DeselectOnSecondClick ? !Selected() : true);
}

void RadioButton::OnClickAction() {
    // Click listeners run before the selection rule, so they still see the state from before this
    // click.
    _click.Invoke();
    ApplySelectOnClick();
}

void RadioButton::OnPointerClick(Engine::PointerEventData& eventData) {
    // In ButtonComponent mode the listener on the control reports the click; applying the rule
    // here as well could toggle the button twice.
    if (ClickSource != InputSource::RadioButtonComponent) return;
    EnsureInitialized();
    ApplySelectOnClick();
    // A control on this same object already receives the click from the event system; only one
    // below it is handed the click here, so that it is never pressed twice.
    if (_button.alive() && _button->gameObjectPtr() != gameObjectPtr())
        if (auto* handler = dynamic_cast<Engine::IPointerClickHandler*>(_button.get())) handler->OnPointerClick(eventData);
}

} // namespace Vexlings::Game::Battlefield::GUI
