#pragma once
// An interface object that stays over a world object through the scene's following manager: it is
// tracked while enabled and has an object to follow. Looks only.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield::GUI {

class UiFollowingManager;

class UiObjectFollower : public Engine::ComponentBase<UiObjectFollower> {
public:
    vx::ObjectRef<Engine::SceneObject> FollowedObject;

    template <class V>
    static void Fields(V& v) {
        v.Link("FollowedObject", &UiObjectFollower::FollowedObject);
    }

    // Follows `followedObject` from now on.
    void SetFollowedObject(vx::ObjectRef<Engine::SceneObject> followedObject);

    // The scene's following manager, found on first use and again once the found one is gone; none
    // when the scene has none.
    static UiFollowingManager* UiManager();
    // The manager is going: it is found afresh next time.
    static void ForgetManager(const UiFollowingManager& manager);

    void OnEnable() override;
    void OnDisable() override;
    void ReleaseReferences() override;

private:
    static vx::ObjectRef<UiFollowingManager> _uiManager;
};

} // namespace Vexlings::Game::Battlefield::GUI
