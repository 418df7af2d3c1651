// The scene-wide lookups of SceneObject: by name, path and tag across the loaded scenes, and the
// walk over every component that FindObjectOfType and FindObjectsOfType make.

#include "engine/core/scene/SceneObject.h"

#include "engine/core/EngineState.h"

#include <functional>

namespace Engine {

using detail::GetWorld;

namespace {

// The lookups below only look (by name, path, tag and type; the renderer's and the interface's
// gathering), so the scene, root, child and component lists are read in place: no copy of a list
// per object, as the public VisitHierarchy makes for visitors that may change the tree. An index
// keeps to a list as it is.

template <class F>
bool ForEachLoadedRoot(F&& f) {
    const auto& order = GetWorld().loadedOrder;
    for (std::size_t s = 0; s < order.size(); ++s) {
        auto* scene = detail::FindScene(order[s]);
        if (!scene) continue;
        const auto& roots = scene->roots;
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (!f(*roots[i])) return false;
    }
    return true;
}

// Depth-first over `object` and its descendants in child order; false from `visit` stops.
template <class F>
bool WalkInPlace(SceneObject& object, bool includeInactive, F& visit) {
    // Lookups inside a template tree go by the own flag, as VisitHierarchy's.
    const bool active = object.isTemplate() ? object.activeSelf() : object.activeInHierarchy();
    if (!includeInactive && !active) return true;
    if (!visit(object)) return false;
    const auto& children = object.children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!WalkInPlace(*children[i], includeInactive, visit)) return false;
    return true;
}

template <class F>
bool WalkLoadedScenes(bool includeInactive, F&& visit) {
    return ForEachLoadedRoot([&](SceneObject& root) { return WalkInPlace(root, includeInactive, visit); });
}

vx::ObjectRef<SceneObject> FindFirst(const std::function<bool(const SceneObject&)>& match) {
    vx::ObjectRef<SceneObject> found;
    WalkLoadedScenes(false, [&](SceneObject& o) {
        if (!match(o)) return true;
        found = vx::ObjectRef<SceneObject>(&o);
        return false;
    });
    return found;
}

} // namespace

vx::ObjectRef<SceneObject> SceneObject::Find(std::string_view name) {
    if (name.find('/') == std::string_view::npos)
        return FindFirst([&](const SceneObject& o) { return o.name() == name && !o.IsDestroyed(); });
    bool fromRoot = name.front() == '/';
    if (fromRoot) name.remove_prefix(1);
    std::size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    vx::ObjectRef<SceneObject> found;
    WalkLoadedScenes(false, [&](SceneObject& o) {
        if (fromRoot && o.parentPtr()) return true;
        if (o.name() != first) return true;
        auto target = o.FindChild(rest);
        if (target && target->activeInHierarchy()) {
            found = target;
            return false;
        }
        return true;
    });
    return found;
}

vx::ObjectRef<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return FindFirst([&](const SceneObject& o) { return o.CompareTag(tag) && !o.IsDestroyed(); });
}

std::vector<vx::ObjectRef<SceneObject>> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<vx::ObjectRef<SceneObject>> found;
    WalkLoadedScenes(false, [&](SceneObject& o) {
        if (o.CompareTag(tag) && !o.IsDestroyed()) found.emplace_back(&o);
        return true;
    });
    return found;
}

namespace detail {

void ForEachSceneComponent(bool includeInactive, const std::function<bool(Component&)>& visitor) {
    WalkLoadedScenes(includeInactive, [&](SceneObject& o) {
        const auto& components = o.components();
        for (std::size_t i = 0; i < components.size(); ++i)
            if (Component& c = *components[i]; !c.IsDestroyed() && !visitor(c)) return false;
        return true;
    });
}

} // namespace detail

} // namespace Engine
