#pragma once
// Reads the sizes a rectangle's layout elements ask for: of all the enabled layout elements on its
// object, the one with the highest priority that gives a value decides (ties: the largest value).

namespace Engine {

class RectTransform;
class SceneObject;

class LayoutUtility {
public:
    LayoutUtility() = delete;

    // axis 0 horizontal, 1 vertical.
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }

    // The object's group leaves it out (an enabled element that ignores layout).
    static bool IgnoresLayout(const SceneObject& object);
};

} // namespace Engine
