// The scene-wide lookups of SceneObject: by name, path and tag across the loaded scenes, and the
// walk over every component that FindObjectOfType and FindObjectsOfType make.

#include "engine/core/scene/SceneObject.h"

#include "engine/core/EngineState.h"

#include <functional>

namespace Engine {

using detail::GetWorld;

namespace {

template <class F>
bool ForEachLoadedRoot(F&& f) {
    auto& w = GetWorld();
    auto order = w.loadedOrder;
    for (int handle : order) {
        auto* scene = detail::FindScene(handle);
        if (!scene) continue;
        auto roots = scene->roots;
        for (const auto& root : roots)
            if (!f(*root)) return false;
    }
    return true;
}

vx::ObjectRef<SceneObject> FindFirst(const std::function<bool(const SceneObject&)>& match) {
    vx::ObjectRef<SceneObject> found;
    ForEachLoadedRoot([&](SceneObject& root) {
        return root.VisitHierarchy(
            [&](SceneObject& o) {
                if (!match(o)) return true;
                found = vx::ObjectRef<SceneObject>(&o);
                return false;
            },
            false);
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
    ForEachLoadedRoot([&](SceneObject& root) {
        return root.VisitHierarchy(
            [&](SceneObject& o) {
                if (fromRoot && o.parentPtr()) return true;
                if (o.name() != first) return true;
                auto target = o.FindChild(rest);
                if (target && target->activeInHierarchy()) {
                    found = target;
                    return false;
                }
                return true;
            },
            false);
    });
    return found;
}

vx::ObjectRef<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return FindFirst([&](const SceneObject& o) { return o.CompareTag(tag) && !o.IsDestroyed(); });
}

std::vector<vx::ObjectRef<SceneObject>> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<vx::ObjectRef<SceneObject>> found;
    ForEachLoadedRoot([&](SceneObject& root) {
        return root.VisitHierarchy(
            [&](SceneObject& o) {
                if (o.CompareTag(tag) && !o.IsDestroyed()) found.emplace_back(&o);
                return true;
            },
            false);
    });
    return found;
}

namespace detail {

void ForEachSceneComponent(bool includeInactive, const std::function<bool(Component&)>& visitor) {
    ForEachLoadedRoot([&](SceneObject& root) {
        return root.VisitHierarchy(
            [&](SceneObject& o) {
                auto components = o.components();
                for (const auto& c : components)
                    if (!c->IsDestroyed() && !visitor(*c)) return false;
                return true;
            },
            includeInactive);
    });
}

} // namespace detail

} // namespace Engine
