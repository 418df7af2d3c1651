#pragma once
// The program-wide scene-change events of the hub: announced by the menu framework's two
// notifications, completed by the engine's scene-unloaded and scene-loaded notifications. One
// change raises, in order: AsyncLoadingStarting (asynchronous loads only), BeforeDestroy, then once
// the old scene is gone BeforeAwake, and once the new one has loaded FullyInitialized.

#include "runtime/events/AutoUnsubscribingEvent.h"
#include "runtime/ExecutionFlow.h"

#include "base/types/Event.h"

namespace Vexlings::Game::Utils {

class ExecutionFlow::SceneChangeEvents {
public:
    SceneChangeEvents() = delete;

    // Registers the scene-unloaded and scene-loaded handlers with the engine (once per run, after the
    // hub's own scene-loaded hook).
    static void Initialize();

    // Called by the menu framework when it starts an asynchronous load of `newSceneBeingLoaded`.
    static void NotifySceneChangeStarted(Scene newSceneBeingLoaded);
    // Called by the menu framework right before the current scene is replaced.
    static void NotifySceneChangeImminent(Scene newSceneBeingLoaded);

    // Raised with the scene being loaded when an asynchronous load starts. Subscribe from any thread.
    static inline vx::Event<Scene> AsyncLoadingStarting;
    // Raised right before the current scene is replaced. Subscribe from any thread.
    static inline vx::Event<> BeforeDestroy;
    // Raised when the old scene has been unloaded, before the components of the new scene wake;
    // subscribers whose object is gone are dropped. Main thread only.
    static inline AutoUnsubscribingEvent<> BeforeAwake{true};
    // Raised when a scene other than Maintenance has finished loading. Subscribe from any thread.
    static inline vx::Event<> FullyInitialized;

    // Back to the state at process start (part of the hub's reset).
    static void ResetForNewRun();

private:
    static void HandleSceneUnloaded();
    static void HandleSceneLoaded();
    static void Announce(Scene newSceneBeingLoaded);

    // The scene announced by the latest scene-change notification.
    static inline Scene _nextSceneBeingLoaded = Scene::Invalid;
};

} // namespace Vexlings::Game::Utils
