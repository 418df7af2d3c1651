#pragma once
// A scroll view: its content rectangle moves inside the viewport when dragged or scrolled, keeps
// moving after a flick and slows down (inertia, on the real clock), and is held inside the viewport
// (clamped) or pulled back when dragged past its edges (elastic). Its value-changed event gives the
// normalised position (0, 0 is the bottom-left end, 1, 1 the top-right end).

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventInterfaces.h"

#include "engine/core/Component.h"

namespace Engine {


class ScrollRect : public ComponentBase<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    const vx::ObjectRef<RectTransform>& content() const { return _content; }
    void SetContent(vx::ObjectRef<RectTransform> value) { _content = std::move(value); }
    // The visible area; the scroll view's own rectangle when none is set.
    const vx::ObjectRef<RectTransform>& viewport() const { return _viewport; }
    void SetViewport(vx::ObjectRef<RectTransform> value) { _viewport = std::move(value); }
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType value) { _movementType = value; }
    float elasticity() const { return _elasticity; }
    void SetElasticity(float value) { _elasticity = value; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // The share of the speed kept after a second.
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float value) { _decelerationRate = value; }
    float scrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float value) { _scrollSensitivity = value; }
    // Canvas units a second.
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 value) { _velocity = value; }
    bool isDragging() const { return _dragging; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    InterfaceEvent<Vector2>& onValueChanged() { return _onValueChanged; }
    // Stops the movement after a flick.
    void StopMovement() { _velocity = Vector2::zero(); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnEnable() override;
    void ReleaseReferences() override {
        ComponentBase<ScrollRect>::ReleaseReferences();
        _onValueChanged.RemoveAllListeners();
    }

    ScrollRect() = default;

    // A copy has no listeners of its own and does not move.
    template <class V>
    static void Fields(V& v) {
        v.Link("content", &ScrollRect::_content);
        v.Link("viewport", &ScrollRect::_viewport);
        v.Value("horizontal", &ScrollRect::_horizontal);
        v.Value("vertical", &ScrollRect::_vertical);
        v.Value("movementType", &ScrollRect::_movementType);
        v.Value("elasticity", &ScrollRect::_elasticity);
        v.Value("inertia", &ScrollRect::_inertia);
        v.Value("decelerationRate", &ScrollRect::_decelerationRate);
        v.Value("scrollSensitivity", &ScrollRect::_scrollSensitivity);
    }

private:
    RectTransform* viewRect() const;
    // The content's rectangle in the viewport's local space.
    Rect ContentBounds() const;
    // The bounds the movement keeps inside the view.
    Rect AdjustedContentBounds() const;
    // How far the content would be outside the clamped range after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();
    static float RubberDelta(float overStretching, float viewSize);

    vx::ObjectRef<RectTransform> _content;
    vx::ObjectRef<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1.0f;
    InterfaceEvent<Vector2> _onValueChanged;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Vector2 _prevPosition;
    Rect _prevContentBounds;
    Rect _prevViewBounds;
    bool _hasPrevData = false;
};

} // namespace Engine
