/*
 * Registers its own object with the scene's manager and leaves the positioning to it. OnEnable and
 * SetFollowedObject start tracking, OnDisable ends it, and all instances share one cached manager
 * reference that UiManager refreshes when it is dead.
 */
#include "battle/interface/UiObjectFollower.h"

#include "battle/interface/UiFollowingManager.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

vx::ObjectRef<UiFollowingManager> UiObjectFollower::_uiManager;

UiFollowingManager* UiObjectFollower::UiManager() {
    if (!_uiManager.alive()) _uiManager = Engine::FindObjectOfType<UiFollowingManager>();
    return _uiManager.alive() ? _uiManager.get() : nullptr;
}

void UiObjectFollower::ForgetManager(const UiFollowingManager& manager) {
    // Another manager's destruction leaves the cached one in place.
    if (_uiManager.get() == &manager) _uiManager = {};
}

void UiObjectFollower::SetFollowedObject(vx::ObjectRef<Engine::SceneObject> followedObject) {
    FollowedObject = std::move(followedObject);
    if (!FollowedObject.alive()) return;
    if (UiFollowingManager* manager = UiManager()) manager->StartTracking(*gameObjectPtr(), *FollowedObject);
}

void UiObjectFollower::OnEnable() {
    if (!FollowedObject.alive()) return;
    if (UiFollowingManager* manager = UiManager()) manager->StartTracking(*gameObjectPtr(), *FollowedObject);
}

void UiObjectFollower::OnDisable() {
    // Uses the cached reference directly, so disabling does not search the scene for a manager
    // just to stop tracking.
    if (FollowedObject.alive() && _uiManager.alive()) _uiManager->StopTracking(*gameObjectPtr());
}

void UiObjectFollower::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(FollowedObject);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::UiObjectFollower);
