/*
 * Moves a content rectangle under a viewport by writing its anchored position, driven by pointer
 * events and a late per-frame step. The drag and wheel handlers place the content directly; the
 * late step springs it back, lets it glide or clamps it, and turns the drag's speed into the flick
 * that follows release. Both rely on the same measure, the content's bounds in viewport space, to
 * find the correction back to the edges. The late step also compares position and bounds with a
 * saved snapshot and raises the event, so a move made by other code is noticed there too.
 */
#include "engine/ui/controls/ScrollRect.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/UiRaycaster.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The critically damped spring of the elastic pull-back.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Lands exactly on the target, with zero velocity, once the step would pass it, so the spring
    // never swings to the other side. The division needs a non-zero deltaTime, which LateUpdate
    // checks before calling.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

bool SameRect(const Rect& a, const Rect& b) { return a == b; }

} // namespace

// Null when no viewport is alive and the object has no RectTransform of its own; callers check for
// it.
RectTransform* ScrollRect::viewRect() const {
    if (_viewport.alive()) return _viewport.get();
    SceneObject* o = gameObjectPtr();
    return o ? o->GetComponent<RectTransform>().get() : nullptr;
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* view = viewRect();
    if (!_content.alive() || !view) return {};
    // The content's corners taken into the viewport's space through the world.
    auto corners = _content->GetWorldCorners();
    SceneObject* viewObject = view->gameObjectPtr();
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Vector3 local = viewObject->transform().InverseTransformPoint(corners[i]);
        // The first corner seeds all four limits, since starting from 0 would wrongly take in the
        // origin. Taking the extremes gives an upright box even for rotated content.
        if (i == 0 || local.x < x0) x0 = local.x;
        if (i == 0 || local.x > x1) x1 = local.x;
        if (i == 0 || local.y < y0) y0 = local.y;
        if (i == 0 || local.y > y1) y1 = local.y;
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect ScrollRect::AdjustedContentBounds() const {
    RectTransform* view = viewRect();
    Rect bounds = ContentBounds();
    if (!view || !_content.alive()) return bounds;
    // Content smaller than the view counts as view-sized, grown away from its pivot, so it rests
    // against the edge its pivot names.
    Vector2 viewSize = view->rect().size();
    Vector2 size = bounds.size(), center = bounds.center(), pivot = _content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = viewSize[axis] - size[axis];
        if (excess > 0.0f) {
            // Content 100 high in a view 300 high has an excess of 200. With pivot y at 1 the
            // centre drops by 100 while the height becomes 300, so the top edge stays where it was
            // and the growth goes downwards.
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    return Rect(center - size * 0.5f, size);
}

// The result is the correction to add after the move, not the overshoot itself, so its sign points
// back towards the view. An axis that is switched off keeps 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    RectTransform* view = viewRect();
    if (!view) return offset;
    Rect viewBounds = view->rect();
    Rect contentBounds = AdjustedContentBounds();
    Vector2 min = contentBounds.min(), max = contentBounds.max();
    if (_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = viewBounds.xMax() - max.x, minOffset = viewBounds.xMin() - min.x;
        // A view from 0 to 100 with content from 20 to 320 leaves a gap of 20 on the left, so the
        // offset is -20. The adjusted bounds are at least view-sized, so a gap opens on one side
        // at a time. The 0.001 margin keeps rounding noise from counting as a gap.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = viewBounds.yMax() - max.y, minOffset = viewBounds.yMin() - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Turns an overshoot into the smaller distance shown, approaching viewSize but never reaching it.
// An overshoot of 100 in a view of 400 shows about 48. The sign is kept; viewSize must not be
// zero, as it is a divisor.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           Mathf::Sign(overStretching);
}

// Holds a switched-off axis at its current value, so callers can pass both axes freely, and skips
// the write when nothing changes.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!_content.alive()) return;
    Vector2 current = _content->anchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) _content->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing on gliding content stops it, before any drag has begun.
    _velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* view = viewRect();
    if (!view || !_content.alive()) return;
    _pointerStartLocalCursor = Vector2::zero();
    UiRaycaster::ScreenPointToLocalPointInRectangle(*view, eventData.position, _pointerStartLocalCursor);
    // OnDrag works from this pair of start points rather than from the last event, so errors do
    // not add up over a long drag.
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* view = viewRect();
    if (!view || !_content.alive()) return;
    Vector2 localCursor;
    if (!UiRaycaster::ScreenPointToLocalPointInRectangle(*view, eventData.position, localCursor)) return;
    Vector2 pointerDelta = localCursor - _pointerStartLocalCursor;
    Vector2 position = _contentStartPosition + pointerDelta;
    // Past the ends the content follows the pointer less and less.
    Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    // Adding the offset has put the content on the edge. An offset of -100 in a view of 400 then
    // gives a rubber delta near -48, and subtracting it leaves the content 48 past the edge.
    if (_movementType == MovementType::Elastic) {
        Rect viewBounds = view->rect();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity gathered during the drag stays, and LateUpdate carries the glide on from it.
    // There is no active check, so the flag also clears on a control disabled in mid-drag.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !_content.alive()) return;
    Vector2 delta = eventData.scrollDelta;
    // Wheel up moves the content down; the y axis runs up.
    delta.y *= -1.0f;
    if (_vertical && !_horizontal) {
        // With one axis scrolling, the stronger wheel direction drives it: in a vertical view a
        // delta of (3, -1) becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = _content->anchoredPosition() + delta * _scrollSensitivity;
    // In elastic mode the wheel may push past the end; LateUpdate then springs the content back.
    if (_movementType == MovementType::Clamped) position += CalculateOffset(position - _content->anchoredPosition());
    SetContentAnchoredPosition(position);
    eventData.Use();
}

void ScrollRect::LateUpdate() {
    if (!_content.alive() || !viewRect()) return;
    // Pending layout is applied first, so the bounds below are measured on current sizes.
    LayoutRebuilder::Update();
    float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (!_dragging && deltaTime > 0.0f && (offset.x != 0.0f || offset.y != 0.0f || _velocity.sqrMagnitude() > 0.0f)) {
        Vector2 position = _content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring runs on an overstretched axis even with inertia off. Each axis picks its
            // own branch, so one can spring back while the other glides.
            if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                float smoothTime = _elasticity;
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, deltaTime);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                _velocity[axis] = speed;
            } else if (_inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of the frame
                // rate: at 0.135 a speed of 1000 falls to 135 after a second, however many frames
                // that took. Below 1 unit a second it is cut to zero, so the glide ends.
                _velocity[axis] *= std::pow(_decelerationRate, deltaTime);
                if (std::fabs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * deltaTime;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - _content->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && deltaTime > 0.0f) {
        // _prevPosition still holds the last recorded position here, so this must come before
        // UpdatePrevData. Blending by ten times the frame time smooths jitter, and holding the
        // pointer still lets the speed fade before release.
        Vector2 newVelocity = (_content->anchoredPosition() - _prevPosition) / deltaTime;
        _velocity = Vector2::Lerp(_velocity, newVelocity, deltaTime * 10.0f);
    }
    Rect viewBounds = viewRect()->rect();
    Rect contentBounds = ContentBounds();
    Vector2 anchored = _content->anchoredPosition();
    if (!_hasPrevData || !SameRect(viewBounds, _prevViewBounds) || !SameRect(contentBounds, _prevContentBounds) ||
        anchored.x != _prevPosition.x || anchored.y != _prevPosition.y) {
        bool notify = _hasPrevData;
        // The snapshot is taken before listeners run, so content moved by a listener counts as a
        // new change on the next pass. The first pass after enabling records without notifying.
        UpdatePrevData();
        if (notify) _onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (!_content.alive() || !viewRect()) return;
    _prevPosition = _content->anchoredPosition();
    _prevViewBounds = viewRect()->rect();
    _prevContentBounds = ContentBounds();
    _hasPrevData = true;
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* view = viewRect();
    if (!view || !_content.alive()) return Vector2::zero();
    Rect viewBounds = view->rect();
    Rect contentBounds = AdjustedContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = contentBounds.size()[axis] - viewBounds.size()[axis];
        // Nothing is hidden, so there is no range to divide by; the answer is one of the two ends.
        if (hidden <= 0.0f) {
            result[axis] = contentBounds.min()[axis] > viewBounds.min()[axis] ? 1.0f : 0.0f;
            continue;
        }
        // A view from 0 to 100 over content from -50 to 250 hides 200, giving 50 / 200 = 0.25. The
        // result is not clamped, so overstretched content reads below 0 or above 1.
        result[axis] = (viewBounds.min()[axis] - contentBounds.min()[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* view = viewRect();
    if (!view || !_content.alive()) return;
    LayoutRebuilder::Update();
    Rect viewBounds = view->rect();
    Rect contentBounds = AdjustedContentBounds();
    float hidden = contentBounds.size()[axis] - viewBounds.size()[axis];
    // The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's minimum 50 below
    // the view's.
    float contentMin = viewBounds.min()[axis] - value * hidden;
    float shift = contentMin - contentBounds.min()[axis];
    Vector2 position = _content->anchoredPosition();
    if (std::fabs(shift) > 0.01f) {
        position[axis] += shift;
        // Written directly, so an axis closed to dragging can still be positioned from code. The
        // speed is cleared so that a glide does not carry the content away again; the event
        // follows from LateUpdate.
        _content->SetAnchoredPosition(position);
        _velocity[axis] = 0.0f;
    }
}

void ScrollRect::OnEnable() { _hasPrevData = false; }

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::ScrollRect);
