/*
 * Moves the hub from one scene to the next and raises the scene-change events along the way. A
 * notification records the target scene; the engine's unload callback makes that target the
 * current scene, and its load callback reports completion. The notification must therefore come
 * before the unload, which takes over whatever was announced last.
 */
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/InterfaceHooks.h"

#include "runtime/events/SafeInvoke.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/platform/CrashReporter.h"

namespace Vexlings::Game::Utils {

void ExecutionFlow::SceneChangeEvents::Initialize() {
    // Both callbacks drop the engine's arguments, since the handlers work from the announced
    // scene. A second registration would run each handler twice per change.
    Engine::SceneManager::sceneUnloaded.Add([](Engine::Scene) { HandleSceneUnloaded(); });
    Engine::SceneManager::sceneLoaded.Add([](Engine::Scene, Engine::LoadSceneMode) { HandleSceneLoaded(); });
}

void ExecutionFlow::SceneChangeEvents::Announce(Scene newSceneBeingLoaded) {
    _isChangingScene = true;
    _nextSceneBeingLoaded = newSceneBeingLoaded;
}

void ExecutionFlow::SceneChangeEvents::NotifySceneChangeStarted(Scene newSceneBeingLoaded) {
    // Recorded before the check for subscribers, so the unload handler finds its target even when
    // nobody listens. ActiveScene still gives the old scene in the log line below, because the
    // current scene changes only on unload.
    Announce(newSceneBeingLoaded);
    if (AsyncLoadingStarting.IsEmpty()) return;
    Engine::Debug::Log(vx::Format("AsyncLoadingStarting is being invoked ({0} -> {1})", ToString(ActiveScene()),
                                  ToString(newSceneBeingLoaded)));
    ExtensionMethods::SafeInvoke(AsyncLoadingStarting, newSceneBeingLoaded, false);
}

void ExecutionFlow::SceneChangeEvents::NotifySceneChangeImminent(Scene newSceneBeingLoaded) {
    Announce(newSceneBeingLoaded);
    if (BeforeDestroy.IsEmpty()) return;
    Engine::Debug::Log(vx::Format("BeforeDestroy is being invoked ({0} -> {1})", ToString(ActiveScene()),
                                  ToString(newSceneBeingLoaded)));
    // Subscriber failures leave through this call once all have run, with the announcement already
    // recorded.
    ExtensionMethods::SafeInvoke(BeforeDestroy, false);
}

void ExecutionFlow::SceneChangeEvents::HandleSceneUnloaded() {
    // The old scene must be saved before the next line overwrites it. Both are set ahead of the
    // hooks and BeforeAwake, so code called from there already gets the new scene from
    // ActiveScene.
    _previousScene = _currentScene;
    _currentScene = _nextSceneBeingLoaded;
    // Once the application is shutting down it stays "changing scene": nothing new should start.
    _isChangingScene = IsApplicationShuttingDown();
    Engine::CrashReporter::Instance()->SetMetadata("Current scene", ToString(_currentScene));
    // A failing bundle policy must not keep the persistent services from hearing of the change.
    try {
        SceneHooks::NotifySceneUnloaded();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    Engine::Debug::Log(vx::Format("BeforeAwake is being invoked ({0})", ToString(ActiveScene())));
    BeforeAwake.Invoke();
}

void ExecutionFlow::SceneChangeEvents::HandleSceneLoaded() {
    if (FullyInitialized.IsEmpty()) return;
    const Scene active = ActiveScene();
    if (active == Scene::Maintenance) return;
    Engine::Debug::Log(vx::Format("FullyInitialized is being invoked ({0})", ToString(active)));
    ExtensionMethods::SafeInvoke(FullyInitialized, false);
}

void ExecutionFlow::SceneChangeEvents::ResetForNewRun() {
    AsyncLoadingStarting.Clear();
    BeforeDestroy.Clear();
    // Assigning a fresh event drops the subscribers; true keeps the rule that subscribers with a
    // destroyed target are removed.
    BeforeAwake = AutoUnsubscribingEvent<>(true);
    FullyInitialized.Clear();
    _nextSceneBeingLoaded = Scene::Invalid;
}

void ExecutionFlow::HandleOnSceneLoaded() { _sceneLoadedFrame = FixedUpdateCyclesCount(); }

Scene ExecutionFlow::ActiveScene() {
    // A recorded scene answers without asking the engine. The lookup below runs only while the
    // record is Invalid, for example before the first scene change.
    if (_currentScene != Scene::Invalid) return _currentScene;
    std::string failure;
    try {
        const auto active = Engine::SceneManager::GetActiveScene();
        if (!active.IsValid()) {
            failure = "the engine has no active scene yet";
        } else if (const auto parsed = ParseScene(active.name()); parsed.has_value()) {
            // Only a parsed name is recorded. After a failure the record stays Invalid, so the
            // next call asks the engine again.
            _currentScene = *parsed;
            return _currentScene;
        } else {
            failure = vx::Format("'{0}' is not a scene of the game", active.name());
        }
    } catch (...) {
        failure = vx::ExceptionMessage(std::current_exception());
    }
    Engine::Debug::LogError("The active scene cannot be determined from the engine at this point, Invalid is "
                            "returned for now: " + failure);
    return Scene::Invalid;
}

bool ExecutionFlow::IsActive(Scene scene) { return scene == ActiveScene(); }

void ExecutionFlow::Load(Scene scene, bool forceReload) {
    // Compares with the recorded scene, not with ActiveScene, so while the record is still Invalid
    // a request for any real scene goes through.
    if (scene != _currentScene || forceReload) SceneHooks::ChangeSceneTo(scene);
}

} // namespace Vexlings::Game::Utils
