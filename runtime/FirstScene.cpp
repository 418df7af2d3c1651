#include "runtime/FirstScene.h"

#include "runtime/ExecutionCycleStartDetector.h"
#include "runtime/Scene.h"
#include "utils/geometry/Layers.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace Vexlings::Game::Utils {

void FirstScene::Register() {
    // The engine's layer table carries the game's layer names before any scene asks for a mask.
    RegisterEngineLayerNames();
    Engine::SceneManager::RegisterScene(ToString(Scene::QuarnetSplashScreen), [](Engine::Scene) {
        auto holder = Engine::SceneObject::Create("ExecutionFlow");
        holder->AddComponent<ExecutionCycleStartDetector>();
    });
}

} // namespace Vexlings::Game::Utils
