// Destruction of scene objects and components: the end-of-frame and delayed Destroy, DestroyImmediate
// and the tear-down they share, and the move to the persistent scene that keeps an object alive
// across scene loads.

#include "engine/core/scene/SceneObject.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/IDestroyable.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {

using detail::GetWorld;

namespace {

// Requests pass through two lists in the world: a positive delay parks an object in
// delayedDestroy, and once due it goes back through Destroy into pendingDestroy, which
// ProcessDestroyQueue drains through DestroyImmediate. Queued scene objects and components are
// marked destroyed at once but keep their contents until the tear-down. For a scene object the
// separate torn flag records that the tear-down has begun, so an object already marked can still
// be torn down, and only once.
void CollectPreOrder(SceneObject& node, std::vector<vx::ObjectRef<SceneObject>>& out) {
    out.emplace_back(&node);
    for (const auto& child : node.children()) CollectPreOrder(*child, out);
}

} // namespace

void SceneObjectRuntime::TearDown(SceneObject& object) {
    if (object._torn) return;
    vx::ObjectRef<SceneObject> keep(&object);
    std::vector<vx::ObjectRef<SceneObject>> nodes;
    CollectPreOrder(object, nodes);
    // The whole tree is flagged before any component is torn down, so a handler that calls
    // DestroyImmediate on another node of this tree returns at the torn check instead of tearing
    // it down a second time.
    for (auto& n : nodes) {
        MarkDestroyed(*n);
        n->_torn = true;
        n->_activeInHierarchy = false;
    }
    for (auto& n : nodes) {
        // Iterates over a copy because a handler may destroy another component of this object, and
        // RemoveComponent then erases from the real list.
        auto components = n->_components;
        for (auto& c : components) ComponentRuntime::TearDown(*c);
    }
    Detach(object);
    for (auto& n : nodes) {
        n->_components.clear();
        // The parent link is a raw pointer, and a child referenced from elsewhere can outlive its
        // parent.
        for (auto& child : n->_children) child->_parent = nullptr;
        ++SceneObject::s_hierarchyVersion;
        n->_children.clear();
    }
}

void Destroy(vx::Object* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    auto& w = GetWorld();
    // A delayed object is not marked yet and stays usable: with the clock at 10 and a delay of 2.5
    // it is due once the clock reaches 12.5.
    if (delay > 0.0f) {
        w.delayedDestroy.emplace_back(Time::timeAsDouble() + delay, vx::ObjectRef<vx::Object>(object));
        return;
    }
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        if (SceneObjectRuntime::IsTorn(*so)) return;
        SceneObjectRuntime::MarkDestroyed(*so);
        if (std::exchange(SceneObjectRuntime::DestroyQueued(*so), true)) return;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (ComponentRuntime::IsTorn(*c)) return;
        ComponentRuntime::MarkDestroyed(*c);
        if (std::exchange(ComponentRuntime::DestroyQueued(*c), true)) return;
    } else if (!dynamic_cast<IDestroyable*>(object)) {
        Debug::LogWarning("Destroy: this kind of object cannot be destroyed.");
        return;
    }
    // An IDestroyable arrives here unmarked on purpose of order: DestroyImmediate skips DestroyNow
    // for one that already tests as destroyed.
    w.pendingDestroy.emplace_back(object);
}

void DestroyImmediate(vx::Object* object) {
    if (!object) return;
    vx::ObjectRef<vx::Object> keep(object);
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        SceneObjectRuntime::TearDown(*so);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (ComponentRuntime::IsTorn(*c)) return;
        vx::ObjectRef<SceneObject> owner = c->gameObject();
        ComponentRuntime::TearDown(*c);
        if (owner) SceneObjectRuntime::RemoveComponent(*owner, *c);
    } else if (auto* d = dynamic_cast<IDestroyable*>(object)) {
        if (!object->IsDestroyed()) d->DestroyNow();
    } else {
        Debug::LogWarning("DestroyImmediate: this kind of object cannot be destroyed.");
    }
}

void SceneObjectRuntime::RemoveComponent(SceneObject& object, Component& component) {
    auto& list = object._components;
    list.erase(std::remove(list.begin(), list.end(), &component), list.end());
    ++SceneObject::s_hierarchyVersion;
}

namespace detail {

void ProcessDelayedDestroys() {
    auto& w = GetWorld();
    if (w.delayedDestroy.empty()) return;
    double now = Time::timeAsDouble();
    std::vector<vx::ObjectRef<vx::Object>> due;
    std::erase_if(w.delayedDestroy, [&](auto& entry) {
        if (entry.first > now) return false;
        due.push_back(std::move(entry.second));
        return true;
    });
    // Called without a delay, so these join pendingDestroy; one destroyed in the meantime is
    // skipped there.
    for (auto& o : due) Destroy(o.get());
}

void ProcessDestroyQueue() {
    auto& w = GetWorld();
    // Handlers of the destroyed objects may destroy more; those go in the same pass.
    while (!w.pendingDestroy.empty()) {
        // Moving the list out lets handlers append to pendingDestroy without invalidating the loop
        // over this batch.
        auto batch = std::move(w.pendingDestroy);
        w.pendingDestroy.clear();
        for (auto& o : batch) DestroyImmediate(o.get());
    }
}

} // namespace detail

void DontDestroyOnLoad(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (object->isTemplate()) {
        Debug::LogWarning("DontDestroyOnLoad: a template is not in a scene.");
        return;
    }
    vx::ObjectRef<SceneObject> root = object->root();
    int persistent = detail::PersistentScene();
    if (root->scene().handle() == persistent) return;
    // The local root reference keeps the tree alive between leaving its old place and joining the
    // persistent scene's roots.
    SceneObjectRuntime::Detach(*root);
    SceneObjectRuntime::SetTreeScene(*root, persistent, false);
    detail::AddRoot(persistent, root);
}

} // namespace Engine
