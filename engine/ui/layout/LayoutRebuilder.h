#pragma once
// Keeps automatic layout current without redoing it for widgets that did not change. A change that
// can move or resize laid-out rectangles marks the outermost layout it belongs to (the root of a
// chain of layout groups); once a frame, before input is hit-tested and before drawing, every
// marked layout is worked out again and nothing else is. Layout controllers also report a
// signature of their inputs (children and their activity, their own and their parent's size), so a
// child added, removed, switched on or off, or reordered marks its group without a call from the
// code that did it.

#include <cstdint>

namespace Engine {

class Component;
class ILayoutController;
class RectTransform;
class SceneObject;

class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    // Nothing while a rebuild runs (the rebuild itself moves rectangles), nor for a rectangle that
    // takes part in no layout.
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void MarkLayoutForRebuild(const SceneObject& object);
    // Works the layout under `rect` out at once, whether marked or not.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Checks the controllers' inputs, then rebuilds every marked layout (roots of destroyed or
    // inactive objects are dropped).
    static void Update();
    static bool isRebuilding();
    static bool HasPendingRebuilds();

    // Layout controllers register while enabled, so that their inputs are checked each frame.
    static void RegisterController(Component& component, ILayoutController& controller);
    static void UnregisterController(Component& component);

    // Layout roots worked out since the engine started (a benchmark's and a test's witness that
    // unchanged layouts are left alone).
    static std::uint64_t rebuildCount();
};

} // namespace Engine
