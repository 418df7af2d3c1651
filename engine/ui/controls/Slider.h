/*
 * Declares a selectable control that adds a bounded number, its limits and direction, and links to
 * the two rectangles that display it. The setters for value, limits and rounding all lead to the
 * virtual Set, so a derived control can watch or alter each change in one place. Pointer presses
 * extend the base behaviour rather than replace it.
 */
#pragma once
// A value between a minimum and a maximum set by pressing or dragging along the slider: its fill
// rectangle grows to the value and its handle moves there.

#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Selectable.h"

namespace Engine {


class Slider : public ComponentBase<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // A copy has no listeners of its own.
    template <class V>
    static void Fields(V& v) {
        // The base's fields must be listed here explicitly, or visiting a slider would leave out
        // its colours, sprites and target image.
        Selectable::Fields(v);
        v.Link("fillRect", &Slider::_fillRect);
        v.Link("handleRect", &Slider::_handleRect);
        v.Value("direction", &Slider::_direction);
        v.Value("minValue", &Slider::_minValue);
        v.Value("maxValue", &Slider::_maxValue);
        v.Value("wholeNumbers", &Slider::_wholeNumbers);
        v.Value("value", &Slider::_value);
    }

    // Each name runs from the minimum end to the maximum end.
    enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    const vx::ObjectRef<RectTransform>& fillRect() const { return _fillRect; }
    void SetFillRect(vx::ObjectRef<RectTransform> value);
    const vx::ObjectRef<RectTransform>& handleRect() const { return _handleRect; }
    void SetHandleRect(vx::ObjectRef<RectTransform> value);
    Direction direction() const { return _direction; }
    void SetDirection(Direction value);
    float minValue() const { return _minValue; }
    void SetMinValue(float value);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    float value() const;
    void SetValue(float value) { Set(value, true); }
    // Still clamps and redraws; just the event is left out, which suits showing a value that came
    // from elsewhere.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    InterfaceEvent<float>& onValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void ReleaseReferences() override {
        // The base releases its own references first, then the listeners are dropped, so their
        // callbacks are no longer held from here.
        Selectable::ReleaseReferences();
        _onValueChanged.RemoveAllListeners();
    }

protected:
    // Every change of the value goes through here, the player's presses and drags included.
    virtual void Set(float value, bool sendCallback);

private:
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    // Gives 0 for x and 1 for y, used as an index into vectors.
    int axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
    // True where the value grows against the axis; as y runs up, that includes top to bottom.
    bool reverse() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

    vx::ObjectRef<RectTransform> _fillRect;
    vx::ObjectRef<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    // The last value stored, which may lie outside the limits until Set runs; value() gives the
    // clamped one.
    float _value = 0.0f;
    InterfaceEvent<float> _onValueChanged;
};

} // namespace Engine
