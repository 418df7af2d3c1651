#pragma once
// Scenes by name: registration of the code that builds each one, synchronous and asynchronous loads
// (taking effect at the end of the frame), the active scene and the load notifications.

#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineEvent.h"
#include "engine/core/scene/Scene.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    // Creates the scene's objects; runs with the new scene as the target of SceneObject::Create.
    using SceneBuilder = std::function<void(Scene scene)>;

    // The build index is the registration order. Registering a name again replaces its builder.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool IsSceneRegistered(std::string_view name);
    static int sceneCountInBuildSettings();

    // Loads at the end of the frame: in Single mode every scene but the persistent one is unloaded
    // (sceneUnloaded), then the new one is built, its objects awake, it becomes active
    // (activeSceneChanged) and sceneLoaded runs. Unknown names throw ArgumentException.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // The same over frames: progress reaches 0.9 and holds there while allowSceneActivation is false.
    static vx::ObjectRef<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads an additively loaded scene at the end of the frame.
    static vx::ObjectRef<AsyncOperation> UnloadSceneAsync(Scene scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // Loaded scenes in load order, without the persistent one.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);

    static inline EngineEvent<void(Scene, LoadSceneMode)> sceneLoaded;
    static inline EngineEvent<void(Scene)> sceneUnloaded;
    static inline EngineEvent<void(Scene, Scene)> activeSceneChanged;
};

} // namespace Engine
