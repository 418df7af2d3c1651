#pragma once
// Internal state of the engine core shared by its source files (scenes, phase lists, queues, time).
// Not for use outside engine/core.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectDestructions.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/ReferenceMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class IFixedStepSimulation;

// Lifecycle of components (Component.cpp).
struct ComponentRuntime {
    // Awake when never awoken, then OnEnable when enabled, for a component whose object is active.
    static void Activate(Component& c);
    // OnDisable when OnEnable was delivered.
    static void Deactivate(Component& c);
    // Sorted by execution order and creation; deferred while a scene or copy is being built.
    static void ActivateAll(std::vector<vx::ObjectRef<Component>> components);
    static void Attach(SceneObject& object, Component& c, ComponentTypeInfo info);
    static void Register(Component& c);
    static void RunPendingStarts();
    static void Unregister(Component& c);
    // Disable, OnDestroy, detach from the object (not from its list: the caller does that).
    static void TearDown(Component& c);
    static void MarkDestroyed(Component& c);
    static bool IsTorn(const Component& c) { return c._torn; }
    static bool& DestroyQueued(Component& c) { return c._destroyQueued; }
};

// Object-tree operations (SceneObject.cpp).
struct SceneObjectRuntime {
    static vx::ObjectRef<SceneObject> Make(std::string name, int sceneHandle, bool isTemplate);
    // Recomputes active-in-hierarchy below `root` and delivers the resulting lifecycle calls.
    static void RefreshActive(SceneObject& root);
    static void SetTreeScene(SceneObject& root, int sceneHandle, bool isTemplate);
    static void Detach(SceneObject& object);
    static void AttachTo(SceneObject& object, SceneObject* parent, int sceneHandleIfRoot);
    // The destruction itself: OnDisable/OnDestroy below `object`, detach, release children and components.
    static void TearDown(SceneObject& object);
    static void MarkDestroyed(SceneObject& o) {
        o.MarkDestroyed();
        ++ObjectDestructions::s_count;
    }
    static bool IsTorn(const SceneObject& o) { return o._torn; }
    static bool& DestroyQueued(SceneObject& o) { return o._destroyQueued; }
    static void RemoveComponent(SceneObject& object, Component& component);
    static void Discard(SceneObject& root);
    static vx::ObjectRef<SceneObject> CloneTree(const SceneObject& source, ReferenceMap& map,
                                                std::vector<vx::ObjectRef<Component>>& copies);
};

namespace detail {

struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
    bool persistent = false;
    std::vector<vx::ObjectRef<SceneObject>> roots;
};

struct PhaseEntry {
    int order = 0;
    std::uint64_t sequence = 0;
    Component* component = nullptr;
};

// Components of one phase sorted by (execution order, creation sequence). Registration during a
// phase lands in `pendingAdd`, merged before the next pass; removal empties the slot.
struct PhaseList {
    std::vector<PhaseEntry> entries;
    std::vector<PhaseEntry> pendingAdd;
    bool hasHoles = false;
    int iterating = 0;
};

struct PendingLoad {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    vx::ObjectRef<AsyncOperation> operation; // null for synchronous loads
    int unloadHandle = 0;                    // non-zero: an unload
};

struct TimeState {
    double time = 0.0;
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double smoothDeltaTime = 0.0;
    double fixedTime = 0.0;
    double fixedUnscaledTime = 0.0;
    double fixedDeltaTime = 0.025;
    float fixedDeltaTimeF = 0.025f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.3333333f;
    int frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedTimeStep = false;
    double levelLoadTime = 0.0;
    double startRealtime = 0.0;
    double lastRealtime = 0.0;
};

struct World {
    std::vector<std::unique_ptr<SceneData>> allScenes; // by creation, unloaded ones kept for names
    std::vector<int> loadedOrder;                      // loaded scene handles in load order
    int nextHandle = 1;
    int activeHandle = 0;
    int buildTargetHandle = 0; // scene being built, target of SceneObject::Create
    int persistentHandle = 0;
    std::vector<std::pair<std::string, SceneManager::SceneBuilder>> registry;
    std::vector<PendingLoad> pendingLoads;

    PhaseList phases[static_cast<int>(ComponentPhase::Count)];
    std::vector<vx::ObjectRef<Component>> pendingStart;
    std::vector<vx::ObjectRef<vx::Object>> pendingDestroy;
    std::vector<std::pair<double, vx::ObjectRef<vx::Object>>> delayedDestroy;
    std::vector<vx::ObjectRef<SceneObject>> templates;
    std::vector<vx::ObjectRef<Component>> graveyard; // torn down this frame, released at its end
    int activationDeferral = 0;
    std::vector<vx::ObjectRef<Component>> deferredActivation;
    std::uint64_t nextSequence = 1;

    std::vector<IFixedStepSimulation*> simulations;
    bool running = false;
};

World& GetWorld();

// Holds back Awake/OnEnable of components that become active while a scene or a copy is being put
// together; when the outermost batch ends they run sorted by execution order and creation.
class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};
TimeState& GetTimeState();

SceneData* FindScene(int handle);
// The scene new objects go to: the one being built, else the active one (made when there is none).
int CreationTargetScene();
int PersistentScene();
void AddRoot(int sceneHandle, const vx::ObjectRef<SceneObject>& root);
void RemoveRoot(int sceneHandle, const SceneObject* root);

// Component lifecycle entry points used by the loop and the object tree.
void RunPhase(ComponentPhase phase, bool argument = false);
void RunPendingStarts();
void ProcessDelayedDestroys();
void ProcessDestroyQueue();
// Lets go of the components torn down this frame, after each has dropped its references to destroyed
// objects.
void ReleaseGraveyard();
void ProcessSceneLoads();
void FlushSynchronousSceneLoads();
void DestroyAllForShutdown();

void ResetTime();
void ResetApplication();
void ResetScreen();
void ResetQualitySettings();
void ResetSceneManager();
void ProcessQuit();
void InstallClockAsDateSource();

} // namespace detail
} // namespace Engine
