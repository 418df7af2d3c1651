/*
 * Keeps a switch's state in step with its graphic, its listeners and its group. Clicks and submits
 * pass through InternalToggle to Toggle::Set, which stores the state and, when it turns on, has
 * the group call Set(false) on the others. Toggles join their group when enabled and leave it when
 * disabled.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& t : _toggles)
        if (t.get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&](const vx::ObjectRef<Toggle>& t) { return t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Loops over a copy because Set can run listeners, and a listener that enables or disables a
    // toggle changes _toggles.
    auto toggles = _toggles;
    for (const auto& t : toggles)
        if (t.alive() && t.get() != &toggle) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const auto& t) { return t.alive() && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : _toggles)
        if (t.alive() && t->isOn()) on.push_back(t.get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allowed = _allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to switch off the last toggle that is
    // on.
    _allowSwitchOff = true;
    auto toggles = _toggles;
    for (const auto& t : toggles)
        if (t.alive()) t->Set(false, sendCallback);
    _allowSwitchOff = allowed;
}

void Toggle::SetGraphic(vx::ObjectRef<Image> value) {
    _graphic = std::move(value);
    PlayEffect();
}

void Toggle::SetGroup(vx::ObjectRef<ToggleGroup> value) {
    if (_group.alive()) _group->UnregisterToggle(*this);
    _group = std::move(value);
    if (_group.alive() && isActiveAndEnabled()) {
        _group->RegisterToggle(*this);
        if (_isOn) _group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (_isOn == value) return;
    // The last toggle on in a group that does not allow switching off stays on.
    if (!value && _group.alive() && isActiveAndEnabled() && !_group->allowSwitchOff() &&
        _group->ActiveToggles().size() <= 1 && _isOn)
        return;
    // Stored before the group is told: if A is on and B turns on, ActiveToggles then counts 2, so
    // A's Set(false) gets past the check above. With B still off it would count 1 and A would stay
    // on.
    _isOn = value;
    if (_group.alive() && isActiveAndEnabled() && _isOn) _group->NotifyToggleOn(*this, sendCallback);
    PlayEffect();
    if (sendCallback) _onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect() {
    if (_graphic.alive()) _graphic->SetEnabled(_isOn);
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (_group.alive()) {
        _group->RegisterToggle(*this);
        // Enabling a toggle that is already on switches the others off without raising their
        // events.
        if (_isOn) _group->NotifyToggleOn(*this, false);
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    if (_group.alive()) _group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::ToggleGroup);
VX_COMPONENT_FIELDS(Engine::Toggle);
