#include "runtime/FirstScene.h"

#include "runtime/ExecutionCycleStartDetector.h"
#include "runtime/Scene.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace Vexlings::Game::Utils {

void FirstScene::Register() {
    Engine::SceneManager::RegisterScene(ToString(Scene::QuarnetSplashScreen), [](Engine::Scene) {
        auto holder = Engine::SceneObject::Create("ExecutionFlow");
        holder->AddComponent<ExecutionCycleStartDetector>();
    });
}

} // namespace Vexlings::Game::Utils
