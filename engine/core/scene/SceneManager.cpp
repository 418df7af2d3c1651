/*
 * Keeps every scene as a record in one World and carries out load and unload requests later than
 * they are made. The public calls check their arguments and append to pendingLoads;
 * ProcessSceneLoads drains that queue through Build and Unload. A Scene value holds only a handle
 * and looks its record up through FindScene on each call. Records of unloaded scenes stay in
 * allScenes with loaded set to false, so old handles still answer until ResetSceneManager. Build
 * directs new objects into its scene and holds back their activation until the builder has
 * finished.
 */
#include "engine/core/scene/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/Time.h"

#include "base/errors/Exception.h"

#include <algorithm>
#include <atomic>

namespace Engine {
namespace detail {

namespace {

// The world is made on first use (objects may be made while the program's statics are still being
// set up); once made, its address is published so that the many calls of every frame read one
// pointer instead of passing the guard of a function-local static.
std::atomic<World*> g_world{nullptr};

// The static is constructed once even if several threads arrive together. Keeping this out of line
// leaves GetWorld short enough to inline well.
[[gnu::noinline]] World& MakeWorld() {
    static World world;
    g_world.store(&world, std::memory_order_release);
    return world;
}

} // namespace

World& GetWorld() {
    // Acquire pairs with the release store in MakeWorld: whoever sees the pointer also sees a
    // fully constructed World.
    if (World* world = g_world.load(std::memory_order_acquire)) [[likely]]
        return *world;
    return MakeWorld();
}

// Batches nest by counting. A SetParent inside a scene builder raises the count from 1 to 2, and
// its end only brings it back to 1.
ActivationBatch::ActivationBatch() { ++GetWorld().activationDeferral; }

ActivationBatch::~ActivationBatch() {
    World& w = GetWorld();
    if (--w.activationDeferral > 0 || w.deferredActivation.empty()) return;
    // Only the end of the outermost batch gets here. The list is taken out of World first, so
    // entries added while components activate go to a fresh list instead of the one in use.
    auto components = std::move(w.deferredActivation);
    w.deferredActivation.clear();
    ComponentRuntime::ActivateAll(std::move(components));
}

// Handle 0 means no scene. A found record may belong to an unloaded scene, so callers that need a
// live one must also test loaded.
SceneData* FindScene(int handle) {
    if (handle <= 0) return nullptr;
    for (auto& s : GetWorld().allScenes)
        if (s->handle == handle) return s.get();
    return nullptr;
}

namespace {

// The scene counts as loaded from here on, before any content exists. The returned reference stays
// valid when allScenes grows, because the vector holds pointers to the records.
SceneData& NewScene(std::string name, int buildIndex, bool persistent) {
    World& w = GetWorld();
    auto scene = std::make_unique<SceneData>();
    scene->handle = w.nextHandle++;
    scene->name = std::move(name);
    scene->buildIndex = buildIndex;
    scene->loaded = true;
    scene->persistent = persistent;
    // Must come before the move below, which leaves scene empty.
    w.loadedOrder.push_back(scene->handle);
    w.allScenes.push_back(std::move(scene));
    return *w.allScenes.back();
}

void SetActive(int handle) {
    World& w = GetWorld();
    if (w.activeHandle == handle) return;
    Scene previous(w.activeHandle);
    // Stored before the event, so that listeners asking GetActiveScene already get the new scene.
    w.activeHandle = handle;
    SceneManager::activeSceneChanged.Invoke(previous, Scene(handle));
}

// The position found is also the build index. The search is linear and gives -1 for an unknown
// name.
int FindRegistered(std::string_view name) {
    auto& registry = GetWorld().registry;
    for (std::size_t i = 0; i < registry.size(); ++i)
        if (registry[i].first == name) return static_cast<int>(i);
    return -1;
}

void Unload(SceneData& scene) {
    World& w = GetWorld();
    // A copy, so that root removals during TearDown do not upset the loop; it also keeps the roots
    // alive until the function ends.
    auto roots = scene.roots;
    for (auto& root : roots) SceneObjectRuntime::TearDown(*root);
    scene.roots.clear();
    scene.loaded = false;
    std::erase(w.loadedOrder, scene.handle);
    // Cleared without activeSceneChanged; the 0 tells Build that no scene is active and the next
    // one should take over.
    if (w.activeHandle == scene.handle) w.activeHandle = 0;
    SceneManager::sceneUnloaded.Invoke(Scene(scene.handle));
}

void Build(int registryIndex, LoadSceneMode mode) {
    World& w = GetWorld();
    if (mode == LoadSceneMode::Single) {
        // Unload erases from loadedOrder, so the loop walks a copy. Each handle is looked up again
        // because an unload listener may have changed things.
        auto loaded = w.loadedOrder;
        for (int handle : loaded)
            if (SceneData* s = FindScene(handle); s && !s->persistent) Unload(*s);
    }
    auto& entry = w.registry[static_cast<std::size_t>(registryIndex)];
    SceneData& scene = NewScene(entry.first, registryIndex, false);
    int handle = scene.handle;
    // Copied because the builder may itself register scenes, which can move the registry's entries
    // or replace this very function.
    auto builder = entry.second;
    // A single load makes the new scene active before its objects awake.
    if (mode == LoadSceneMode::Single) SetActive(handle);
    {
        // The former target is restored afterwards, so a build started inside another one does not
        // redirect the outer builder's remaining objects.
        int previousTarget = w.buildTargetHandle;
        w.buildTargetHandle = handle;
        {
            // The batch ends before buildTargetHandle is restored, so objects created by code that
            // runs during activation also land in the new scene. The catch sits inside it: after a
            // failing builder, the objects already made are still activated and the load goes on
            // to sceneLoaded.
            ActivationBatch batch;
            try {
                if (builder) builder(Scene(handle));
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
        w.buildTargetHandle = previousTarget;
    }
    // Covers an additive load while nothing is active; otherwise an additive load leaves the
    // active scene alone.
    if (w.activeHandle == 0) SetActive(handle);
    GetTimeState().levelLoadTime = Time::timeAsDouble();
    SceneManager::sceneLoaded.Invoke(Scene(handle), mode);
}

} // namespace

// The target is chosen in order: the scene being built, the active scene if loaded, then a new
// "Untitled" scene, so creating an object never fails for lack of a scene.
int CreationTargetScene() {
    World& w = GetWorld();
    if (w.buildTargetHandle && FindScene(w.buildTargetHandle)) return w.buildTargetHandle;
    if (SceneData* active = FindScene(w.activeHandle); active && active->loaded) return active->handle;
    // Objects made before any scene was loaded go to an empty scene of their own.
    SceneData& scene = NewScene("Untitled", -1, false);
    // Set directly, so activeSceneChanged does not run for this scene.
    w.activeHandle = scene.handle;
    return scene.handle;
}

// Made on first request and reused afterwards. The persistent flag exempts it from single loads,
// from UnloadSceneAsync and from the scene counts.
int PersistentScene() {
    World& w = GetWorld();
    if (w.persistentHandle) return w.persistentHandle;
    w.persistentHandle = NewScene("DontDestroyOnLoad", -1, true).handle;
    return w.persistentHandle;
}

void AddRoot(int sceneHandle, const vx::ObjectRef<SceneObject>& root) {
    if (SceneData* s = FindScene(sceneHandle)) s->roots.push_back(root);
}

void RemoveRoot(int sceneHandle, const SceneObject* root) {
    if (SceneData* s = FindScene(sceneHandle)) std::erase(s->roots, vx::ObjectRef<SceneObject>(const_cast<SceneObject*>(root)));
}

// An entry without an operation is synchronous, and these overtake waiting asynchronous ones: from
// [async A, sync B, sync C], B and C are built and A stays. The search restarts each time because
// Build runs code that may queue more loads, which are then handled in the same call.
void FlushSynchronousSceneLoads() {
    World& w = GetWorld();
    for (;;) {
        auto it = std::find_if(w.pendingLoads.begin(), w.pendingLoads.end(),
                               [](const PendingLoad& p) { return !p.operation; });
        if (it == w.pendingLoads.end()) return;
        PendingLoad load = std::move(*it);
        w.pendingLoads.erase(it);
        int index = FindRegistered(load.name);
        if (index >= 0) Build(index, load.mode);
    }
}

void ProcessSceneLoads() {
    World& w = GetWorld();
    FlushSynchronousSceneLoads();
    // Asynchronous operations run one after the other: each first reaches 0.9 (loaded), then
    // activates at a later end of frame once allowed.
    while (!w.pendingLoads.empty()) {
        PendingLoad& front = w.pendingLoads.front();
        // A separate reference keeps the operation usable after its queue entry is erased.
        auto op = front.operation;
        if (front.unloadHandle) {
            int handle = front.unloadHandle;
            w.pendingLoads.erase(w.pendingLoads.begin());
            // A single load may have removed the scene since the request; the operation then
            // completes without a second unload.
            if (SceneData* s = FindScene(handle); s && s->loaded) Unload(*s);
            op->Complete();
            continue;
        }
        // An asynchronous load needs at least two calls. With A and B queued, the first brings A
        // to 0.9, the second builds A and brings B to 0.9, the third builds B.
        if (op->progress() < 0.9f) {
            op->SetProgress(0.9f);
            return;
        }
        // An operation held back also blocks the asynchronous loads and unloads queued behind it.
        if (!op->allowSceneActivation()) return;
        PendingLoad load = std::move(front);
        w.pendingLoads.erase(w.pendingLoads.begin());
        int index = FindRegistered(load.name);
        if (index >= 0) Build(index, load.mode);
        op->Complete();
    }
}

// Drops the records without tearing objects down or raising events. Handles restart at 1, so a
// Scene value kept from before could match a new scene.
void ResetSceneManager() {
    World& w = GetWorld();
    w.allScenes.clear();
    w.loadedOrder.clear();
    w.nextHandle = 1;
    w.activeHandle = 0;
    w.buildTargetHandle = 0;
    w.persistentHandle = 0;
    w.registry.clear();
    w.pendingLoads.clear();
    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
}

} // namespace detail

using detail::GetWorld;

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    auto& registry = GetWorld().registry;
    int index = detail::FindRegistered(name);
    // Replacing in place keeps the build index of this scene and of those after it.
    if (index >= 0) registry[static_cast<std::size_t>(index)].second = std::move(builder);
    else registry.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::IsSceneRegistered(std::string_view name) { return detail::FindRegistered(name) >= 0; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(GetWorld().registry.size()); }

namespace {
// Reports an unknown name to the caller at once, instead of when the queue is processed.
void CheckRegistered(std::string_view name) {
    if (detail::FindRegistered(name) < 0)
        throw vx::ArgumentException("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered.",
                                    "sceneName");
}
} // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    CheckRegistered(name);
    // The empty operation marks the load as synchronous, and the 0 says that it is not an unload.
    GetWorld().pendingLoads.push_back({std::string(name), mode, {}, 0});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto& registry = GetWorld().registry;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(registry.size()))
        throw vx::ArgumentOutOfRangeException("sceneBuildIndex", "No scene has this build index.");
    // The index is turned into a name here; from then on the queue works by name only.
    LoadScene(registry[static_cast<std::size_t>(buildIndex)].first, mode);
}

vx::ObjectRef<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    CheckRegistered(name);
    auto op = vx::MakeObject<AsyncOperation>();
    // The queue and the caller share the operation, so the caller can follow progress and allow
    // activation.
    GetWorld().pendingLoads.push_back({std::string(name), mode, op, 0});
    return op;
}

vx::ObjectRef<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    detail::SceneData* data = detail::FindScene(scene.handle());
    if (!data || !data->loaded || data->persistent)
        throw vx::ArgumentException("The scene is not loaded or cannot be unloaded.", "scene");
    auto op = vx::MakeObject<AsyncOperation>();
    // The nonzero last field makes this an unload; ProcessSceneLoads does not read the mode in
    // that case.
    GetWorld().pendingLoads.push_back({data->name, LoadSceneMode::Additive, op, data->handle});
    return op;
}

Scene SceneManager::GetActiveScene() { return Scene(GetWorld().activeHandle); }

// Refuses unknown, unloaded and persistent scenes. Choosing the scene that is already active
// returns true without an event.
bool SceneManager::SetActiveScene(Scene scene) {
    detail::SceneData* data = detail::FindScene(scene.handle());
    if (!data || !data->loaded || data->persistent) return false;
    detail::SetActive(data->handle);
    return true;
}

namespace {
// Returns a fresh list in load order, so positions given to GetSceneAt can shift after any load or
// unload.
std::vector<int> OrdinaryLoaded() {
    std::vector<int> out;
    for (int h : GetWorld().loadedOrder)
        if (auto* s = detail::FindScene(h); s && !s->persistent) out.push_back(h);
    return out;
}
} // namespace

int SceneManager::sceneCount() { return static_cast<int>(OrdinaryLoaded().size()); }

Scene SceneManager::GetSceneAt(int index) {
    auto loaded = OrdinaryLoaded();
    if (index < 0 || index >= static_cast<int>(loaded.size()))
        throw vx::ArgumentOutOfRangeException("index", "No loaded scene has this index.");
    return Scene(loaded[static_cast<std::size_t>(index)]);
}

// If a scene was loaded additively more than once, the earliest loaded copy wins. With no match
// the result is the invalid default Scene.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (int h : OrdinaryLoaded())
        if (detail::FindScene(h)->name == name) return Scene(h);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (int h : OrdinaryLoaded())
        if (detail::FindScene(h)->buildIndex == buildIndex) return Scene(h);
    return Scene();
}

// Stays true after an unload, as the record remains; isLoaded tells the two states apart.
bool Scene::IsValid() const { return detail::FindScene(_handle) != nullptr; }
bool Scene::isLoaded() const {
    auto* s = detail::FindScene(_handle);
    return s && s->loaded;
}
std::string Scene::name() const {
    auto* s = detail::FindScene(_handle);
    return s ? s->name : std::string();
}
int Scene::buildIndex() const {
    auto* s = detail::FindScene(_handle);
    return s ? s->buildIndex : -1;
}
// 0 for an unknown handle and also after an unload, which empties the root list.
int Scene::rootCount() const {
    auto* s = detail::FindScene(_handle);
    return s ? static_cast<int>(s->roots.size()) : 0;
}
// Hands out a copy, so callers may destroy or move roots while going through it.
std::vector<vx::ObjectRef<SceneObject>> Scene::GetRootGameObjects() const {
    auto* s = detail::FindScene(_handle);
    return s ? s->roots : std::vector<vx::ObjectRef<SceneObject>>{};
}

} // namespace Engine
