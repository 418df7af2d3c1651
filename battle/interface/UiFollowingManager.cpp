/*
 * Holds a list of follower and reference pairs and repositions each follower in LateUpdate by
 * projecting its reference through MainCamera. StartTracking and StopTracking edit the list, and
 * UpdateObjectPosition does the placing for both the first placement and the per-frame pass. A
 * pair needs both objects alive; LateUpdate removes those that have lost one.
 */
#include "battle/interface/UiFollowingManager.h"

#include "battle/interface/UiObjectFollower.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

void UiFollowingManager::StartTracking(Engine::SceneObject& follower, Engine::SceneObject& reference) {
    const auto found = std::find_if(_trackedObjects.begin(), _trackedObjects.end(),
                                    [&follower](const auto& pair) { return pair.first.get() == &follower; });
    // Each follower has at most one pair, so two references never compete for its position; a
    // replaced reference keeps the pair's place in the list.
    if (found != _trackedObjects.end()) found->second = vx::ObjectRef<Engine::SceneObject>(&reference);
    else _trackedObjects.emplace_back(&follower, &reference);
    UpdateObjectPosition(follower, reference);
}

void UiFollowingManager::StopTracking(const Engine::SceneObject& follower) {
    std::erase_if(_trackedObjects, [&follower](const auto& pair) { return pair.first.get() == &follower; });
}

bool UiFollowingManager::IsTracking(const Engine::SceneObject& follower) const {
    return std::any_of(_trackedObjects.begin(), _trackedObjects.end(),
                       [&follower](const auto& pair) { return pair.first.get() == &follower; });
}

void UiFollowingManager::UpdateObjectPosition(Engine::SceneObject& follower, const Engine::SceneObject& reference) const {
    if (!MainCamera.alive()) return;
    const Engine::Vector3 screen = MainCamera->WorldToScreenPoint(reference.transform().position());
    // An overlay canvas lays its elements out in screen pixels; anything else is drawn by a camera,
    // which takes the screen point back into its world.
    vx::ObjectRef<Engine::Camera> drawing = GetComponent<Engine::Camera>();
    if (const auto canvas = follower.GetComponentInParent<Engine::Canvas>(); canvas.alive()) {
        const auto root = canvas->rootCanvas();
        if (root.alive() && root->renderMode() == Engine::RenderMode::ScreenSpaceOverlay) {
            // x and y come from the projection, but the follower keeps its own z, so its depth is
            // unchanged.
            follower.transform().SetPosition({screen.x, screen.y, follower.transform().position().z});
            return;
        }
        if (root.alive() && root->worldCamera().alive()) drawing = root->worldCamera();
    }
    // The camera is chosen in order: the root canvas's own, then one on this object, then
    // MainCamera.
    if (!drawing.alive()) drawing = MainCamera;
    follower.transform().SetPosition(drawing->ScreenToWorldPoint(screen));
}

void UiFollowingManager::LateUpdate() {
    // Pairs that lost an end are dropped after the pass.
    bool lost = false;
    for (const auto& [follower, reference] : _trackedObjects) {
        if (!follower.alive() || !reference.alive()) {
            // Only noted here, since erasing inside the loop would invalidate its iterators.
            lost = true;
            continue;
        }
        UpdateObjectPosition(*follower, *reference);
    }
    if (lost) std::erase_if(_trackedObjects, [](const auto& pair) { return !pair.first.alive() || !pair.second.alive(); });
}

// UiObjectFollower keeps a shared reference to a manager, which is cleared here if it is this one.
void UiFollowingManager::OnDestroy() { UiObjectFollower::ForgetManager(*this); }

void UiFollowingManager::ReleaseReferences() {
    _trackedObjects.clear();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(MainCamera);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::UiFollowingManager);
