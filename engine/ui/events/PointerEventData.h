#pragma once
// What the event system hands to interface handlers: a pointer's state (position, movement, the
// objects it entered, pressed and drags, clicks counted) and what the raycast under it hit.

#include "base/types/ObjectRef.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Vector2.h"

#include <vector>

namespace Engine {

// One hit of a raycast through the interface, topmost first in a list of hits.
struct RaycastResult {
    vx::ObjectRef<SceneObject> gameObject;
    Vector2 screenPosition;
    // Rank of the canvas the hit belongs to (higher is in front) and the place of the graphic in its
    // drawing order (higher is drawn later).
    int canvasRank = 0;
    int depth = 0;

    bool isValid() const { return gameObject.alive(); }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // A handler that took the event marks it; later handlers may look.
    void Use() { _used = true; }
    bool used() const { return _used; }
    void Reset() { _used = false; }

private:
    bool _used = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton : int { Left = 0, Right = 1, Middle = 2 };

    // Mouse buttons are -1 (left), -2 (right), -3 (middle); fingers their id (0 and up).
    int pointerId = -1;
    InputButton button = InputButton::Left;
    // Screen pixels, origin bottom-left.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;

    vx::ObjectRef<SceneObject> pointerEnter;
    // The object that took the press (a pointer-down or click handler).
    vx::ObjectRef<SceneObject> pointerPress;
    vx::ObjectRef<SceneObject> lastPress;
    // The object hit at the press, whoever handles it.
    vx::ObjectRef<SceneObject> rawPointerPress;
    vx::ObjectRef<SceneObject> pointerClick;
    vx::ObjectRef<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<vx::ObjectRef<SceneObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    // Unscaled seconds of the last press, and the presses in a row on one object.
    float clickTime = 0.0f;
    int clickCount = 0;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

} // namespace Engine
