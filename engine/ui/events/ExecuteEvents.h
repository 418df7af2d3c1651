#pragma once
// Delivers an event to the handlers of one object, or of the nearest object up the hierarchy that
// has one. Only enabled components of active objects handle events; the components are those of
// the moment of the call, so a handler may add, remove or destroy freely.

#include "engine/core/ComponentCast.h"
#include "engine/core/scene/SceneObject.h"

#include <vector>

namespace Engine::ExecuteEvents {

// Calls `call` with every enabled component of `target` implementing H; false when none did.
template <class H, class F>
bool Execute(SceneObject* target, F&& call) {
    if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
    std::vector<vx::ObjectRef<Component>> components = target->components();
    bool handled = false;
    for (const auto& c : components) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* handler = ComponentCast<H>(c.get())) {
            call(*handler);
            handled = true;
        }
    }
    return handled;
}

template <class H>
bool CanHandle(const SceneObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return false;
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && ComponentCast<H>(c.get())) return true;
    return false;
}

// `root` or its nearest ancestor that can handle H; null when none can.
template <class H>
SceneObject* GetEventHandler(SceneObject* root) {
    for (SceneObject* o = root; o; o = o->parentPtr())
        if (CanHandle<H>(*o)) return o;
    return nullptr;
}

// Delivers to GetEventHandler<H>(root); returns the object that handled it, or null.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* root, F&& call) {
    SceneObject* handler = GetEventHandler<H>(root);
    if (handler) Execute<H>(handler, call);
    return handler;
}

} // namespace Engine::ExecuteEvents
