#include "menus/framework/BaseMenuScene.h"

#include "assets/ResourceManager.h"
#include "runtime/events/SceneChangeEvents.h"
#include "utils/geometry/Geometry2dExtensions.h"

#include "base/Format.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Menu {

namespace {

using Utils::ExecutionFlow;
using Utils::Scene;

// Lets an asynchronous load replace the current scene once it has loaded (progress 0.9) and neither
// BlockSceneLoading nor the menu scene holds the change back, announcing it right before.
class AsyncSceneActivation final : public Engine::ComponentBase<AsyncSceneActivation> {
public:
    vx::ObjectRef<Engine::AsyncOperation> Operation;
    vx::ObjectRef<BaseMenuScene> MenuScene;
    Scene SceneToOpen = Scene::Invalid;

    void Update() override {
        if (!Operation.has_value() || Operation->allowSceneActivation()) return;
        if (Operation->progress() < 0.9f) return;
        if (BaseMenuScene::BlockSceneLoading || (MenuScene.alive() && MenuScene->HoldsSceneChange())) return;
        // Activation takes effect at the end of the frame, after the announcement; allowing it first
        // keeps failing subscribers from holding the change back for good.
        Operation->SetAllowSceneActivation(true);
        Engine::Destroy(gameObject());
        ExecutionFlow::SceneChangeEvents::NotifySceneChangeImminent(SceneToOpen);
    }
};

} // namespace

vx::ObjectRef<BaseMenuScene> BaseMenuScene::Current() {
    if (!_current.alive()) {
        _current = Engine::FindObjectOfType<BaseMenuScene>();
        if (!_current.alive()) _current.reset();
    }
    return _current;
}

void BaseMenuScene::ChangeScene(Scene sceneToOpen) {
    auto current = Current();
    if (current.alive() && AssetsDatabase::ResourceManager::IsCurrentlyInstanced()) {
        current->RequestLeave(sceneToOpen, [current, sceneToOpen] {
            if (current.alive()) current->LoadSceneAsync(sceneToOpen);
        });
        return;
    }
    if (BlockSceneLoading) {
        Engine::Debug::LogWarning(
            vx::Format("BlockSceneLoading is true and prevents to move to {0}", ToString(sceneToOpen)));
        return;
    }
    // The load is queued first (it replaces the scene at the end of the frame, after the
    // announcement either way), so that failing subscribers cannot leave the change half done.
    Engine::SceneManager::LoadScene(ToString(sceneToOpen));
    ExecutionFlow::SceneChangeEvents::NotifySceneChangeImminent(sceneToOpen);
}

void BaseMenuScene::LoadSceneAsync(Scene sceneToOpen) {
    auto operation = Engine::SceneManager::LoadSceneAsync(ToString(sceneToOpen));
    operation->SetAllowSceneActivation(false);
    auto watcher = Engine::SceneObject::Create("SceneChange " + ToString(sceneToOpen))->AddComponent<AsyncSceneActivation>();
    watcher->Operation = std::move(operation);
    watcher->MenuScene = vx::ObjectRef<BaseMenuScene>(this);
    watcher->SceneToOpen = sceneToOpen;
    // Announced once the load is under way, so that failing subscribers cannot leave it stuck.
    ExecutionFlow::SceneChangeEvents::NotifySceneChangeStarted(sceneToOpen);
}

Engine::Vector2 BaseMenuScene::DefaultCanvasSize() {
    if (_defaultCanvasSize.x == 0.0f && _defaultCanvasSize.y == 0.0f) {
        if (auto canvas = Utils::Geometry2dExtensions::GetCurrentCanvas(); canvas.alive())
            if (auto rect = canvas->GetComponent<Engine::RectTransform>(); rect.alive())
                _defaultCanvasSize = rect->rect().size();
    }
    return _defaultCanvasSize;
}

} // namespace Vexlings::Game::Menu
