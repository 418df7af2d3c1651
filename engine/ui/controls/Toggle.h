#pragma once
// A switch: a click flips it (within its group, switching the others off), its graphic shows while
// it is on, and its value-changed event tells the new state.

#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/controls/Selectable.h"

#include <vector>

namespace Engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff none may be.
class ToggleGroup final : public ComponentBase<ToggleGroup> {
public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

    ToggleGroup() = default;

    // A copy starts without toggles: they register with the copy of their group.
    template <class V>
    static void Fields(V& v) {
        v.Value("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
    }

private:
    bool _allowSwitchOff = false;
    std::vector<vx::ObjectRef<Toggle>> _toggles;
};

class Toggle : public ComponentBase<Toggle, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    // A copy has no listeners of its own.
    template <class V>
    static void Fields(V& v) {
        Selectable::Fields(v);
        v.Value("isOn", &Toggle::_isOn);
        v.Link("graphic", &Toggle::_graphic);
        v.Link("group", &Toggle::_group);
    }

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    // The mark shown while on.
    const vx::ObjectRef<Image>& graphic() const { return _graphic; }
    void SetGraphic(vx::ObjectRef<Image> value);
    const vx::ObjectRef<ToggleGroup>& group() const { return _group; }
    void SetGroup(vx::ObjectRef<ToggleGroup> value);
    InterfaceEvent<bool>& onValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void ReleaseReferences() override {
        Selectable::ReleaseReferences();
        _onValueChanged.RemoveAllListeners();
    }

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect();

    bool _isOn = false;
    vx::ObjectRef<Image> _graphic;
    vx::ObjectRef<ToggleGroup> _group;
    InterfaceEvent<bool> _onValueChanged;
};

} // namespace Engine
