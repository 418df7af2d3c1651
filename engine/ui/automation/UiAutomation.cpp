#include "engine/ui/automation/UiAutomation.h"

#include "base/text/Parse.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/UiRaycaster.h"

#include <algorithm>
#include <cstdint>

namespace Engine {
namespace {

struct Step {
    std::string name;
    int index = -1; // -1: every child of that name
};

// The steps of a path; "\/" and "\\" stand for a slash and a backslash inside a name.
std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        // A backslash escapes only a slash or another backslash; anywhere else, the end of the
        // path included, it is an ordinary character. The path "a\/b/c" gives the steps "a/b" and
        // "c".
        if (c == '\\' && i + 1 < path.size() && (path[i + 1] == '/' || path[i + 1] == '\\')) {
            current += path[++i];
        } else if (c == '/') {
            // Empty steps are dropped, so "/A//B/" gives the same two steps as "A/B".
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

std::string EscapeName(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '/' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

Step ParseStep(std::string_view part) {
    Step step;
    // The last bracket is the one that counts: "Slot[a][2]" is the name "Slot[a]" with index 2.
    std::size_t open = part.rfind('[');
    if (open != std::string_view::npos && part.back() == ']') {
        std::int32_t index = -1;
        // Brackets that hold no number from zero up stay part of the name, so "Item[x]" looks for
        // an object called exactly that.
        if (vx::TryParse(part.substr(open + 1, part.size() - open - 2), index) && index >= 0) {
            step.name = std::string(part.substr(0, open));
            step.index = index;
            return step;
        }
    }
    step.name = std::string(part);
    return step;
}

bool Usable(const SceneObject& o, bool includeInactive) {
    return !o.IsDestroyed() && (includeInactive || o.activeInHierarchy());
}

// The children (or roots) of that name, the index-th of them when an index is given.
void Match(const std::vector<vx::ObjectRef<SceneObject>>& candidates, const Step& step, bool includeInactive,
           std::vector<vx::ObjectRef<SceneObject>>& out) {
    int seen = 0;
    for (const auto& c : candidates) {
        if (c->IsDestroyed() || c->name() != step.name) continue;
        // Indexes count every sibling of the name, so a path stays the same when one is hidden.
        int at = seen++;
        // Of two siblings named Row with the first hidden, "Row[0]" finds nothing and "Row[1]"
        // still finds the second.
        if (!Usable(*c, includeInactive)) continue;
        if (step.index < 0 || step.index == at) out.push_back(c);
    }
}

// The roots of every loaded scene, the one kept across scene loads included, in load and hierarchy
// order (a root with no component anywhere below it holds no interface).
std::vector<vx::ObjectRef<SceneObject>> Roots() {
    std::vector<vx::ObjectRef<SceneObject>> roots;
    detail::ForEachSceneComponent(true, [&](Component& c) {
        SceneObject* o = c.gameObjectPtr();
        if (!o) return true;
        auto root = o->root();
        // Many components share a root, so each root is added only when first met; a duplicate
        // would make a search return the same objects twice.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(std::move(root));
        return true;
    });
    return roots;
}

void CollectNamed(const SceneObject& object, const Step& step, bool includeInactive,
                  std::vector<vx::ObjectRef<SceneObject>>& out) {
    Match(object.children(), step, includeInactive, out);
    for (const auto& child : object.children())
        if (Usable(*child, includeInactive)) CollectNamed(*child, step, includeInactive, out);
}

} // namespace

std::vector<vx::ObjectRef<SceneObject>> UiAutomation::FindAll(std::string_view path, bool includeInactive) {
    bool anywhere = path.starts_with("**/");
    if (anywhere) path.remove_prefix(3);
    std::vector<std::string> parts = Split(path);
    if (parts.empty()) return {};
    std::vector<vx::ObjectRef<SceneObject>> current;
    Step first = ParseStep(parts[0]);
    auto roots = Roots();
    if (anywhere) {
        // CollectNamed looks only below the object it is given, so the roots themselves are
        // matched here.
        Match(roots, first, includeInactive, current);
        for (const auto& root : roots)
            if (Usable(*root, includeInactive)) CollectNamed(*root, first, includeInactive, current);
    } else {
        Match(roots, first, includeInactive, current);
    }
    for (std::size_t i = 1; i < parts.size() && !current.empty(); ++i) {
        Step step = ParseStep(parts[i]);
        std::vector<vx::ObjectRef<SceneObject>> next;
        // Each object found so far is searched on its own: after three matches of "Row", the step
        // "Cell[0]" can add up to three objects.
        for (const auto& o : current) Match(o->children(), step, includeInactive, next);
        current = std::move(next);
    }
    return current;
}

vx::ObjectRef<SceneObject> UiAutomation::Find(std::string_view path, bool includeInactive) {
    auto all = FindAll(path, includeInactive);
    return all.empty() ? vx::ObjectRef<SceneObject>() : all.front();
}

// Climbs from the object to its root, noting one step a level, then joins the steps in reverse. At
// each level the siblings of the same name are counted to decide whether an index is needed.
std::string UiAutomation::PathOf(const SceneObject& object) {
    std::vector<std::string> parts;
    for (const SceneObject* o = &object; o; o = o->parentPtr()) {
        std::vector<vx::ObjectRef<SceneObject>> siblings;
        if (const SceneObject* parent = o->parentPtr()) siblings = parent->children();
        else siblings = o->scene().GetRootGameObjects();
        int same = 0, at = 0;
        for (const auto& s : siblings) {
            if (s->name() != o->name()) continue;
            if (s.get() == o) at = same;
            ++same;
        }
        // The second of two "Row" objects under "List" gives "List/Row[1]"; a name no sibling
        // shares gets no index.
        parts.push_back(same > 1 ? EscapeName(o->name()) + "[" + std::to_string(at) + "]" : EscapeName(o->name()));
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

std::optional<Rect> UiAutomation::ScreenRect(const SceneObject& element) {
    auto rt = element.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    std::array<Vector2, 4> corners;
    if (!UiRaycaster::GetScreenCorners(*rt, corners)) return std::nullopt;
    // The box starts as the first corner and grows to hold the others, so a turned element gets
    // the upright box around it: a square of side 10 turned by 45 degrees gives one about 14.1
    // wide.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

std::optional<Vector2> UiAutomation::ScreenCenter(const SceneObject& element) {
    auto rect = ScreenRect(element);
    if (!rect) return std::nullopt;
    return rect->center();
}

vx::ObjectRef<SceneObject> UiAutomation::HitAt(Vector2 screenPoint) {
    return UiRaycaster::Raycast(screenPoint).gameObject;
}

bool UiAutomation::IsHittable(const SceneObject& element) {
    auto center = ScreenCenter(element);
    if (!center) return false;
    auto hit = HitAt(*center);
    // The hit is checked for being alive before it is followed, since there may be nothing at the
    // point. A descendant counts because a label or icon often lies on top of its control.
    return hit.alive() && (hit.get() == &element || hit->IsChildOf(&element));
}

void UiAutomation::QueueMove(Vector2 screenPoint) { Input::QueueMouseMove(screenPoint); }

void UiAutomation::QueuePress(Vector2 screenPoint, int button) {
    // The move is queued first, so the button goes down at this point and not where the pointer
    // was.
    Input::QueueMouseMove(screenPoint);
    Input::QueueMouseButton(button, true);
}

void UiAutomation::QueueRelease(Vector2 screenPoint, int button) {
    Input::QueueMouseMove(screenPoint);
    Input::QueueMouseButton(button, false);
}

void UiAutomation::QueueClick(Vector2 screenPoint, int button) {
    QueuePress(screenPoint, button);
    // No second move is needed: the press has already put the pointer at the point.
    Input::QueueMouseButton(button, false);
}

void UiAutomation::QueueDrag(Vector2 from, Vector2 to, int steps) {
    // At least one step keeps the division below valid and makes the drag reach its end.
    steps = std::max(1, steps);
    QueuePress(from, 0);
    // One movement a frame, as a finger moves.
    for (int i = 1; i <= steps; ++i) {
        Input::QueueFrameBreak();
        // From x = 0 to x = 80 in 8 steps the pointer visits 10, 20 and so on; the last step has
        // the fraction 1 and lands on `to`.
        Input::QueueMouseMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    // The break keeps the release out of the frame of the last movement.
    Input::QueueFrameBreak();
    Input::QueueMouseButton(0, false);
}

void UiAutomation::QueueScroll(Vector2 screenPoint, Vector2 delta) {
    Input::QueueMouseMove(screenPoint);
    Input::QueueMouseWheel(delta);
}

void UiAutomation::QueueText(std::string_view text) { Input::QueueText(text); }

std::size_t UiAutomation::QueuedInput() { return Input::queuedEvents(); }

void UiAutomation::QueueKeyPress(KeyCode key) {
    Input::QueueKey(key, true);
    Input::QueueKey(key, false);
}

} // namespace Engine
