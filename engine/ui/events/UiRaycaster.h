#pragma once
// Hit-tests screen points against the interface: every enabled canvas in the order it is drawn
// (overlays in front of camera and world canvases, then by sorting layer and order, nested canvases
// that sort on their own as such), every graphic that is a raycast target, inside the masks above
// it and outside subtrees whose canvas group blocks no raycasts. Also maps screen points to a
// rectangle's local space, and a rectangle onto the screen.

#include "engine/core/math/Vector2.h"
#include "engine/ui/events/PointerEventData.h"

#include <array>
#include <vector>

namespace Engine {

class Canvas;
class RectTransform;

class UiRaycaster {
public:
    UiRaycaster() = delete;

    // Topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost hit, invalid when nothing is hit.
    static RaycastResult Raycast(Vector2 screenPoint);

    // The point in the rectangle's local space (origin at its pivot); false when its canvas maps to
    // no screen.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The rectangle's corners on the screen: bottom-left, top-left, top-right, bottom-right.
    static bool GetScreenCorners(const RectTransform& rect, std::array<Vector2, 4>& corners);
};

} // namespace Engine
