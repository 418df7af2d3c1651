#pragma once
// What drives the interface from outside, exactly as a player would: elements found by their path of
// names, their place on the screen, and pointer and keyboard input queued into the engine's input,
// where the windowed driver puts real input. Nothing here calls a control directly, so a scripted run
// meets what a player meets (a hidden, covered or disabled button does not answer).
//
// Paths: names separated by "/" from a root object of a loaded scene ("PopupManager/Panel/OK");
// "Name[2]" picks the third child of that name among its siblings; a path starting with "**/" is
// looked for anywhere (its first step may be any active object of that name); "\/" and "\\" stand
// for a slash and a backslash inside a name (entity views take their entity's name).

#include "base/types/ObjectRef.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/input/KeyCode.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

class UiAutomation {
public:
    UiAutomation() = delete;

    // The object at `path`; none when there is none. With `includeInactive` inactive objects count.
    static vx::ObjectRef<SceneObject> Find(std::string_view path, bool includeInactive = false);
    // Every object at `path` (all matches of each step).
    static std::vector<vx::ObjectRef<SceneObject>> FindAll(std::string_view path, bool includeInactive = false);
    // The path Find resolves back to this object ("[i]" where siblings share its name).
    static std::string PathOf(const SceneObject& object);

    // The element's rectangle on the screen (its corners' box); none outside any canvas.
    static std::optional<Rect> ScreenRect(const SceneObject& element);
    static std::optional<Vector2> ScreenCenter(const SceneObject& element);
    // A press at the element's centre would reach it: the topmost hit there is the element or one
    // of its descendants.
    static bool IsHittable(const SceneObject& element);
    // The topmost object hit at a screen point; none over no interface.
    static vx::ObjectRef<SceneObject> HitAt(Vector2 screenPoint);

    // Queued input; it takes effect over the next frames (a press and its release are two frames).
    static void QueueClick(Vector2 screenPoint, int button = 0);
    static void QueuePress(Vector2 screenPoint, int button = 0);
    static void QueueRelease(Vector2 screenPoint, int button = 0);
    static void QueueMove(Vector2 screenPoint);
    // Pressed at `from`, moved in `steps` even steps (one a frame), released at `to`.
    static void QueueDrag(Vector2 from, Vector2 to, int steps = 8);
    static void QueueScroll(Vector2 screenPoint, Vector2 delta);
    static void QueueText(std::string_view text);
    static void QueueKeyPress(KeyCode key);
    // Input queued and not yet taken by a frame.
    static std::size_t QueuedInput();
};

} // namespace Engine
