/*
 * Turns a pointer position into a value and the value into anchors for the fill and the handle.
 * Presses and drags become a fraction of the track, then a value, which passes through Set for
 * clamping, storing, redrawing and notifying. Changes to the limits or to rounding run the stored
 * value through Set again.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/UiRaycaster.h"

namespace Engine {

void Slider::SetFillRect(vx::ObjectRef<RectTransform> value) {
    _fillRect = std::move(value);
    UpdateVisuals();
}

void Slider::SetHandleRect(vx::ObjectRef<RectTransform> value) {
    _handleRect = std::move(value);
    UpdateVisuals();
}

void Slider::SetDirection(Direction value) {
    _direction = value;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    // Raising the minimum to 5 with a value of 2 moves the value to 5 and notifies. A value still
    // in range stays silent, but its place on the track is redrawn.
    Set(_value, true);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

float Slider::ClampValue(float value) const {
    float clamped = Mathf::Clamp(value, _minValue, _maxValue);
    return _wholeNumbers ? Mathf::Round(clamped) : clamped;
}

// Clamped on reading as well, since the field list reaches _value without going through Set.
float Slider::value() const { return ClampValue(_value); }

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by.
    if (Mathf::Approximately(_minValue, _maxValue)) return 0.0f;
    return Mathf::InverseLerp(_minValue, _maxValue, value());
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(_minValue, _maxValue, value)); }

void Slider::Set(float input, bool sendCallback) {
    float next = ClampValue(input);
    if (_value == next) {
        UpdateVisuals();
        return;
    }
    // Stored before the callback, so a listener reads the new value, and one that sets the same
    // value again ends at the equality test.
    _value = next;
    UpdateVisuals();
    if (sendCallback) _onValueChanged.Invoke(next);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (_fillRect.alive()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        // At 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed. The other axis stays
        // stretched from 0 to 1.
        if (reverse()) min[a] = 1.0f - n;
        else max[a] = n;
        _fillRect->SetAnchorMin(min);
        _fillRect->SetAnchorMax(max);
    }
    if (_handleRect.alive()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        float at = reverse() ? 1.0f - n : n;
        min[a] = at;
        max[a] = at;
        _handleRect->SetAnchorMin(min);
        _handleRect->SetAnchorMax(max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the handle or the fill moves in: the parent of the handle, else of the fill.
    const vx::ObjectRef<RectTransform>& moving = _handleRect.alive() ? _handleRect : _fillRect;
    if (!moving.alive() || !moving->gameObjectPtr() || !moving->gameObjectPtr()->parentPtr()) return;
    auto area = moving->gameObjectPtr()->parentPtr()->GetComponent<RectTransform>();
    if (!area) return;
    Rect r = area->rect();
    Vector2 local;
    if (!UiRaycaster::ScreenPointToLocalPointInRectangle(*area, eventData.position, local)) return;
    int a = axis();
    if (r.size()[a] <= 0.0f) return;
    // On a track starting at -100 and 200 wide, a pointer at -40 gives 0.3, or 0.7 when reversed.
    // Positions beyond the track stop at its ends.
    float n = Mathf::Clamp01((local[a] - r.min()[a]) / r.size()[a]);
    SetNormalizedValue(reverse() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base handles selection and the pressed look first; the value then jumps to the pointer
    // without waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

// Dragging starts with the first movement, with no dead zone.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::Slider);
