#pragma once
// Keeps interface objects over world objects: each tracked follower is moved, every frame, to where
// the world camera shows its reference. It sits on the battle camera; followers on a screen overlay
// canvas take the screen point, others the world point of that screen point through the camera that
// draws them. Looks only: nothing here reaches the simulation.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <utility>
#include <vector>

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class UiFollowingManager : public Engine::ComponentBase<UiFollowingManager> {
public:
    // The camera that sees the references (the battle's world camera).
    vx::ObjectRef<Engine::Camera> MainCamera;

    template <class V>
    static void Fields(V& v) {
        v.Link("MainCamera", &UiFollowingManager::MainCamera);
    }

    // Tracks `follower` over `reference` (replacing the reference of a follower already tracked) and
    // places it at once.
    void StartTracking(Engine::SceneObject& follower, Engine::SceneObject& reference);
    void StopTracking(const Engine::SceneObject& follower);
    bool IsTracking(const Engine::SceneObject& follower) const;
    std::size_t TrackedCount() const noexcept { return _trackedObjects.size(); }
    // Puts `follower` where MainCamera shows `reference`.
    void UpdateObjectPosition(Engine::SceneObject& follower, const Engine::SceneObject& reference) const;

    // After the camera has moved for the frame.
    void LateUpdate() override;
    void OnDestroy() override;
    void ReleaseReferences() override;

private:
    // Follower and reference, in tracking order.
    std::vector<std::pair<vx::ObjectRef<Engine::SceneObject>, vx::ObjectRef<Engine::SceneObject>>> _trackedObjects;
};

} // namespace Vexlings::Game::Battlefield::GUI
