#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Engine {
namespace {

struct Registered {
    vx::ObjectRef<Component> component;
    ILayoutController* controller = nullptr;
    std::uint64_t signature = 0;
    bool checked = false;
};

struct RebuilderState {
    std::vector<vx::ObjectRef<RectTransform>> dirty;
    std::vector<Registered> controllers;
    bool rebuilding = false;
    std::uint64_t rebuilds = 0;
    std::optional<EngineEvent<void()>::Token> token;
};

RebuilderState& State() {
    static RebuilderState state;
    // Asked twice a frame: after the first time, the hook costs a load and a test.
    static const bool hooked = [] {
        Loop::AddResetHook([] {
            RebuilderState& s = State();
            s.dirty.clear();
            s.controllers.clear();
            s.rebuilding = false;
            s.token.reset();
        });
        return true;
    }();
    (void)hooked;
    // Layout is current before the frame is drawn, whoever draws it; the loop forgets its handlers
    // at shutdown, so the hook goes in again in the next run.
    if (!state.token) state.token = Loop::render.Add([] { LayoutRebuilder::Update(); });
    return state;
}

bool Usable(const Component& c) { return !c.IsDestroyed() && c.isActiveAndEnabled(); }

template <class I>
bool HasUsable(const SceneObject& object) {
    for (const auto& c : object.components())
        if (Usable(*c) && ComponentCast<I>(c.get())) return true;
    return false;
}

RectTransform* RectOf(SceneObject* object) {
    if (!object) return nullptr;
    auto rt = object->GetComponent<RectTransform>();
    return rt.get();
}

void CalculateAlong(RectTransform& rect, int axis) {
    SceneObject* object = rect.gameObjectPtr();
    if (!object || !object->activeInHierarchy()) return;
    std::vector<ILayoutElement*> elements;
    bool isGroup = false;
    for (const auto& c : object->components()) {
        if (!Usable(*c)) continue;
        if (auto* e = ComponentCast<ILayoutElement>(c.get())) elements.push_back(e);
        if (ComponentCast<ILayoutGroup>(c.get())) isGroup = true;
    }
    if (elements.empty() && !isGroup) return;
    // A group's sizes come from its children's, so they are worked out first.
    if (isGroup)
        for (const auto& child : object->children())
            if (RectTransform* childRect = RectOf(child.get())) CalculateAlong(*childRect, axis);
    for (ILayoutElement* e : elements) {
        if (axis == 0) e->CalculateLayoutInputHorizontal();
        else e->CalculateLayoutInputVertical();
    }
}

void ControlAlong(RectTransform& rect, int axis) {
    SceneObject* object = rect.gameObjectPtr();
    if (!object || !object->activeInHierarchy()) return;
    std::vector<ILayoutController*> selfControllers, others;
    for (const auto& c : object->components()) {
        if (!Usable(*c)) continue;
        if (auto* self = ComponentCast<ILayoutSelfController>(c.get())) selfControllers.push_back(self);
        else if (auto* other = ComponentCast<ILayoutController>(c.get())) others.push_back(other);
    }
    // A subtree without controllers here is laid out by nobody from here on; deeper controllers
    // are roots of their own.
    if (selfControllers.empty() && others.empty()) return;
    // The rectangle's own size first, then what it does to its children.
    for (ILayoutController* c : selfControllers) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (ILayoutController* c : others) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    auto children = object->children();
    for (const auto& child : children)
        if (RectTransform* childRect = RectOf(child.get())) ControlAlong(*childRect, axis);
}

void Rebuild(RectTransform& root) {
    RebuilderState& s = State();
    s.rebuilding = true;
    try {
        CalculateAlong(root, 0);
        ControlAlong(root, 0);
        CalculateAlong(root, 1);
        ControlAlong(root, 1);
    } catch (...) {
        s.rebuilding = false;
        throw;
    }
    s.rebuilding = false;
    ++s.rebuilds;
}

} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RebuilderState& s = State();
    if (s.rebuilding || rect.IsDestroyed()) return;
    SceneObject* object = rect.gameObjectPtr();
    if (!object || object->isTemplate()) return;
    RectTransform* root = &rect;
    for (SceneObject* parent = object->parentPtr(); parent; parent = parent->parentPtr()) {
        RectTransform* parentRect = RectOf(parent);
        if (!parentRect || !HasUsable<ILayoutGroup>(*parent)) break;
        root = parentRect;
    }
    if (root == &rect && !HasUsable<ILayoutController>(*object)) return;
    for (const auto& d : s.dirty)
        if (d.get() == root) return;
    s.dirty.emplace_back(root);
}

void LayoutRebuilder::MarkLayoutForRebuild(const SceneObject& object) {
    if (auto rt = object.GetComponent<RectTransform>()) MarkLayoutForRebuild(*rt);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (rect.IsDestroyed()) return;
    Rebuild(rect);
}

void LayoutRebuilder::Update() {
    RebuilderState& s = State();
    if (s.rebuilding) return;
    // Nothing registered and nothing marked: nothing to look at.
    if (s.controllers.empty() && s.dirty.empty()) return;
    std::erase_if(s.controllers, [](const Registered& r) { return !r.component.alive(); });
    for (Registered& r : s.controllers) {
        if (!Usable(*r.component)) continue;
        std::uint64_t signature = r.controller->InputSignature();
        if (r.checked && signature == r.signature) continue;
        r.signature = signature;
        r.checked = true;
        if (SceneObject* o = r.component->gameObjectPtr()) MarkLayoutForRebuild(*o);
    }
    // A rebuild may mark further layouts (a fitter resizing a rectangle outside the root); those
    // run in the same pass, each root once.
    for (int pass = 0; pass < 8 && !s.dirty.empty(); ++pass) {
        auto roots = std::move(s.dirty);
        s.dirty.clear();
        for (auto& root : roots) {
            if (!root.alive() || !root->gameObjectPtr() || !root->gameObjectPtr()->activeInHierarchy()) continue;
            try {
                Rebuild(*root);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
    // The signatures after the rebuild: the sizes it set are not a change to react to.
    for (Registered& r : s.controllers)
        if (r.checked && Usable(*r.component)) r.signature = r.controller->InputSignature();
}

bool LayoutRebuilder::isRebuilding() { return State().rebuilding; }
bool LayoutRebuilder::HasPendingRebuilds() { return !State().dirty.empty(); }

void LayoutRebuilder::RegisterController(Component& component, ILayoutController& controller) {
    RebuilderState& s = State();
    for (const Registered& r : s.controllers)
        if (r.component.get() == &component) return;
    s.controllers.push_back({vx::ObjectRef<Component>(&component), &controller, 0, false});
}

void LayoutRebuilder::UnregisterController(Component& component) {
    std::erase_if(State().controllers, [&](const Registered& r) { return r.component.get() == &component; });
}

std::uint64_t LayoutRebuilder::rebuildCount() { return State().rebuilds; }

} // namespace Engine
