#pragma once
// A development scene that checks by eye that the physics gives the same results on two devices:
// an object dropped onto a pile of bodies once the pile has come to rest, and a label with the
// running averages of the bodies' rotations, positions and health to 9 significant digits, to be
// compared between the devices. Escape leads back to the main menu.

#include "runtime/FixedStepPeriodicOperation.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Rigidbody2D;
class SceneObject;
class Text;
} // namespace Engine

namespace Vexlings::Game::Menu {

class PhysicsSyncTestScene : public Engine::ComponentBase<PhysicsSyncTestScene> {
public:
    // The name the scene is registered under (it is none of the game's scenes).
    static constexpr const char* SCENE_NAME = "PhysicsSyncTestScene";

    // Scene values.
    vx::ObjectRef<Engine::SceneObject> BodiesContainer;
    vx::ObjectRef<Engine::Text> DebugText;
    vx::ObjectRef<Engine::SceneObject> DropTemplate;

    template <class V>
    static void Fields(V& v) {
        v.Link("BodiesContainer", &PhysicsSyncTestScene::BodiesContainer);
        v.Link("DebugText", &PhysicsSyncTestScene::DebugText);
        v.Link("DropTemplate", &PhysicsSyncTestScene::DropTemplate);
    }

    PhysicsSyncTestScene();
    ~PhysicsSyncTestScene() override;

    // Registers the scene's builder with the engine: the physics world, a ground, a pile of boxes
    // under the bodies' container, the label and the object to drop.
    static void RegisterScene();

    // The label's text for the bodies as they are now.
    std::string StatusText() const;

    virtual void Initialize();
    virtual void Drop();

    void Awake() override;
    void Update() override;
    void ReleaseReferences() override;

protected:
    // The bodies under the container, taken again.
    void CollectBodies();

    std::vector<vx::ObjectRef<Engine::Rigidbody2D>> _bodies;

private:
    Utils::FixedStepPeriodicOperation _labelUpdateTimer = Utils::FixedStepPeriodicOperation::FromSeconds(1.0f);
};

} // namespace Vexlings::Game::Menu
