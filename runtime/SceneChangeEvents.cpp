/*
 * Moves the hub's scene state on when the engine reports an unloaded scene, then tells the
 * BeforeAwake subscribers. The current scene is a cache: ActiveScene answers from it while it is
 * valid and otherwise asks the engine and parses the scene's name.
 */
#include "runtime/SceneChangeEvents.h"

#include "base/Exception.h"
#include "base/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"

namespace Vexlings::Game::Utils {

void ExecutionFlow::SceneChangeEvents::Initialize() {
    Engine::SceneManager::sceneUnloaded.Add([](Engine::Scene) { HandleSceneUnloaded(); });
}

void ExecutionFlow::SceneChangeEvents::HandleSceneUnloaded() {
    // The old scene has to be saved before the next line overwrites it. All three fields change
    // before BeforeAwake is raised, so subscribers already see the new scene.
    _previousScene = _currentScene;
    _currentScene = _nextSceneBeingLoaded;
    _isChangingScene = false;
    // If no next scene was announced, the current one is now Invalid, and this ActiveScene call
    // tries to fill it from the engine before subscribers run.
    Engine::Debug::Log(vx::Format("BeforeAwake is being invoked ({0})", ToString(ActiveScene())));
    BeforeAwake.Invoke();
}

void ExecutionFlow::SceneChangeEvents::ResetForNewRun() {
    BeforeAwake.Clear();
    _nextSceneBeingLoaded = Scene::Invalid;
}

// Stores the fixed-step count at the load, not a clock time.
void ExecutionFlow::HandleOnSceneLoaded() { _sceneLoadedFrame = FixedUpdateCyclesCount(); }

Scene ExecutionFlow::ActiveScene() {
    if (_currentScene != Scene::Invalid) return _currentScene;
    std::string failure;
    try {
        const auto active = Engine::SceneManager::GetActiveScene();
        if (!active.IsValid()) {
            failure = "the engine has no active scene yet";
        } else if (const auto parsed = ParseScene(active.name()); parsed.has_value()) {
            // Only a recognised scene is cached. After a failure the field stays Invalid, so the
            // next call asks the engine again.
            _currentScene = *parsed;
            return _currentScene;
        } else {
            failure = vx::Format("'{0}' is not a scene of the game", active.name());
        }
    } catch (...) {
        // An exception from the engine query becomes log text, so callers get Invalid instead of a
        // throw.
        failure = vx::ExceptionMessage(std::current_exception());
    }
    Engine::Debug::LogError("The active scene cannot be determined from the engine at this point, Invalid is "
                            "returned for now: " + failure);
    return Scene::Invalid;
}

} // namespace Vexlings::Game::Utils
