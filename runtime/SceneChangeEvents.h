#pragma once
// The program-wide scene-change notifications of the hub, fed by the engine's scene-unloaded and
// scene-loaded notifications.

#include "runtime/ExecutionFlow.h"

#include "engine/core/EngineEvent.h"

namespace Vexlings::Game::Utils {

class ExecutionFlow::SceneChangeEvents {
public:
    SceneChangeEvents() = delete;

    // Registers the scene-unloaded and scene-loaded handlers with the engine (once per run).
    static void Initialize();

    // Raised when the old scene has been unloaded, before the components of the new scene wake.
    // Persistent service objects hear of the change of scene through it.
    static inline Engine::EngineEvent<void()> BeforeAwake;

    // Back to the state at process start (part of the hub's reset).
    static void ResetForNewRun();

private:
    static void HandleSceneUnloaded();

    // The scene announced by the latest scene-change notification.
    static inline Scene _nextSceneBeingLoaded = Scene::Invalid;
};

} // namespace Vexlings::Game::Utils
