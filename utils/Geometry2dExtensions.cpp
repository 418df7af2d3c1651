/*
 * Finds the scene's interface canvas, remembers it until the scene changes, and orders the
 * children of a canvas by z-index. The remembered reference is one static shared by all callers,
 * and a look-up that has to search also registers the function that empties it. The sorting does
 * not touch that reference and works on whichever canvas it is given.
 */
#include "utils/Geometry2dExtensions.h"

#include "runtime/SceneChangeEvents.h"
#include "runtime/SingletonBehaviour.h"

#include "base/Exception.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils {

namespace {

// The z-index of the first component of the object whose class carries an interface-template
// attribute; none when no component does.
std::optional<std::int32_t> ZIndexOf(const Engine::SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        if (const auto* service = dynamic_cast<const SingletonBehaviourBase*>(component.get()))
            if (const auto attribute = service->ClassGuiPrefabAttribute()) return attribute->ZIndex;
    }
    return std::nullopt;
}

} // namespace

vx::ObjectRef<Engine::Canvas> Geometry2dExtensions::GetCurrentCanvas() {
    // The reference can outlast its canvas, so it is tested for life here as well as being emptied
    // on a scene change.
    if (_currentCanvas.alive()) return _currentCanvas;
    _currentCanvas.reset();
    if (auto tagged = Engine::SceneObject::FindWithTag("MainCanvas"); tagged.alive())
        _currentCanvas = tagged->GetComponent<Engine::Canvas>();
    // Also reached when the tagged object exists but carries no canvas.
    if (!_currentCanvas.alive()) {
        _currentCanvas.reset();
        for (auto& canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
            if (canvas->gameObjectPtr() && !canvas->gameObjectPtr()->parentPtr()) {
                _currentCanvas = canvas;
                break;
            }
        }
    }
    // Subscribing the same function again changes nothing, so every look-up may do it.
    ExecutionFlow::SceneChangeEvents::BeforeAwake.Subscribe(
        vx::Delegate<void()>(&Geometry2dExtensions::ClearCurrentCanvas, "Geometry2dExtensions::ClearCurrentCanvas"),
        false);
    return _currentCanvas;
}

void Geometry2dExtensions::ClearCurrentCanvas() { _currentCanvas.reset(); }

void Geometry2dExtensions::SortInstancedChildrenBasedOnZIndex(const vx::ObjectRef<Engine::Canvas>& canvas) {
    if (!canvas.alive() || !canvas->gameObjectPtr()) throw vx::ArgumentNullException("canvas");
    using Entry = std::pair<std::int32_t, vx::ObjectRef<Engine::SceneObject>>;
    std::vector<Entry> front;
    std::vector<Entry> back;
    // The children are collected before the first one is moved, because a move changes the order
    // being walked. A z-index of 0 counts like none: the child is not moved.
    for (const auto& child : canvas->gameObjectPtr()->Children()) {
        const auto zIndex = ZIndexOf(*child);
        if (!zIndex || *zIndex == 0) continue;
        if (*zIndex < 0) front.emplace_back(-*zIndex, child);
        else back.emplace_back(*zIndex, child);
    }
    const auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    std::stable_sort(front.begin(), front.end(), byKey);
    std::stable_sort(back.begin(), back.end(), byKey);
    // Each move goes to the very edge, so the largest key must move last. Children with -1, 0, -5,
    // 3, 2 give the front keys 1, 5 and the back keys 2, 3, and end up as -5, -1, 0, 2, 3.
    for (auto& entry : front) entry.second->SetAsFirstSibling();
    for (auto& entry : back) entry.second->SetAsLastSibling();
}

} // namespace Vexlings::Game::Utils
