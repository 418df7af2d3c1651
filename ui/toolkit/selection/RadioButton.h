#pragma once
// Base of the radio buttons: a control (found on the object or below it) whose look follows the
// button's selected state — the pressed sprite or the pressed colour while selected — and, when
// linked, an exclusive panel that is shown while the button is selected and whose own changes the
// button follows. Clicks come from the control itself or from the radio button's own pointer
// callback; with SelectOnClick a click selects (or toggles, with DeselectOnSecondClick).

#include "ui/toolkit/exclusion/MutuallyExclusive.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>

namespace Vexlings::Game::Battlefield::GUI {

class RadioButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    VX_ENUM_IN_CLASS(InputSource, std::uint8_t, (ButtonComponent, 0), (RadioButtonComponent, 1));

    // Set on the template.
    bool SelectOnClick = false;
    bool DeselectOnSecondClick = false;
    InputSource ClickSource = InputSource::ButtonComponent;
    // The panel shown while selected (optional).
    vx::ObjectRef<MutuallyExclusive> _elementToDisplay;

    template <class V>
    static void Fields(V& v) {
        v.Value("SelectOnClick", &RadioButton::SelectOnClick);
        v.Value("DeselectOnSecondClick", &RadioButton::DeselectOnSecondClick);
        v.Value("ClickSource", &RadioButton::ClickSource);
        v.Link("ElementToDisplay", &RadioButton::_elementToDisplay);
        v.Kept("Selected", &RadioButton::_selected);
    }

    vx::Event<bool>& SelectionChanged() { return _selectionChanged; }
    // Invoked by clicks that come from the control.
    Engine::InterfaceEvent<>& Click() { return _click; }
    void SetClick(const Engine::InterfaceEvent<>& value) { _click = value; }

    virtual bool Selected() const = 0;
    virtual void SetSelected(bool value) = 0;
    // The selected look, the panel (unless the change came from it), then SelectionChanged(true).
    virtual void Select();
    // The default look, the panel hidden (unless the change came from it), then SelectionChanged(false).
    virtual void Deselect();

    // The control driven, once initialised.
    Engine::Selectable* Control() const { return _button.alive() ? _button.get() : nullptr; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void Awake() override;
    void ReleaseReferences() override;

protected:
    RadioButton() = default;

    void EnsureInitialized();
    // A click from the control: Click, then the select-on-click rule.
    void OnClickAction();
    void ApplySelectOnClick();

    bool _selected = false;
    // Set while a change reported by the linked panel (or by a sibling button) is being applied.
    bool _loopAvoidance = false;

private:
    vx::Event<bool> _selectionChanged;
    vx::ObjectRef<Engine::Selectable> _button;
    Engine::Color _baseColor = Engine::Color::white();
    Engine::Color _selectedColor = Engine::Color::white();
    Engine::InterfaceEvent<> _click;
    vx::ObjectRef<Engine::Sprite> _defaultSprite;
    Engine::Selectable::Transition _transitionType = Engine::Selectable::Transition::None;
    bool _initialized = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
