#include "runtime/FirstScene.h"

#include "menus/framework/LoadingScene.h"
#include "menus/framework/LogoScene.h"
#include "runtime/ExecutionCycleStartDetector.h"
#include "runtime/Scene.h"
#include "utils/geometry/Layers.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Utils {

void FirstScene::Register(bool withSplashController) {
    // The engine's layer table carries the game's layer names and collision matrix before any scene
    // asks for a mask or builds a body.
    RegisterEngineLayerNames();
    ApplyLayerCollisionMatrix();
    Engine::SceneManager::RegisterScene(ToString(Scene::QuarnetSplashScreen), [withSplashController](Engine::Scene) {
        auto holder = Engine::SceneObject::Create("ExecutionFlow");
        holder->AddComponent<ExecutionCycleStartDetector>();
        // Woken after the start detector, whose waking runs the start-up sequence first.
        if (withSplashController) Engine::SceneObject::Create("LogoScene")->AddComponent<Menu::LogoScene>();
    });
    Engine::SceneManager::RegisterScene(ToString(Scene::Loading), [](Engine::Scene) {
        Engine::SceneObject::Create("LoadingScene")->AddComponent<Menu::LoadingScene>();
    });
}

} // namespace Vexlings::Game::Utils
