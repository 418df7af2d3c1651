#pragma once
// Base of every service object: at most one live instance per class T, found or created on first
// access of Singleton as T's creation attributes say (runtime/CreationAttributes.h).

#include "runtime/CreationAttributes.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/events/SceneChangeEvents.h"

#include "base/errors/Exception.h"
#include "base/types/ClassInfo.h"
#include "base/types/Delegate.h"
#include "base/types/ObjectRef.h"
#include "base/types/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Vexlings::Game::Menu { class AuthenticationPanel; }

namespace Vexlings::Game::Utils {

// What every service object tells about its class without knowing T: the class's interface-template
// attribute (the z-index order of a canvas's children reads it).
class SingletonBehaviourBase : public Engine::Component {
public:
    virtual std::optional<GuiPrefabAttribute> ClassGuiPrefabAttribute() const = 0;
};

namespace singleton_detail {
void LogInitialized(const std::string& shortName, const std::string& fullName, const std::string& creationText);
void LogDestroyingDuplicate(const std::string& shortName, const std::string& objectName);
void LogFoundClone(const std::string& fullName);
bool IsPlaying();

// The template ways of making an instance's object, tried by Singleton in this order. Each logs its
// own failure and returns what it had instantiated by then (possibly nothing); `creationText` is
// set only on success.
vx::ObjectRef<Engine::SceneObject> CreateFromGuiPrefab(const GuiPrefabAttribute& attribute,
                                                       bool requiresFullResourceManagerInit,
                                                       std::string& creationText);
vx::ObjectRef<Engine::SceneObject> CreateFromBundledPrefab(const BundledPrefabAttribute& attribute,
                                                           const std::string& shortName, std::string& creationText);
vx::ObjectRef<Engine::SceneObject> CreateFromPrefab(const PrefabAttribute& attribute, const std::string& shortName,
                                                    std::string& creationText);

// The object's parent, or one of the parent's ancestors, carries an interface canvas.
bool IsParentUnderCanvas(const Engine::SceneObject& object);
// Moves the object to the scene root keeping its local placement, and marks it to survive the
// scene change.
void DetachForSceneChange(Engine::SceneObject& object);
// Runs `action` once, when the next scene has finished loading.
void RunWhenSceneLoaded(std::function<void()> action);
// Puts the object under the scene's current canvas (keeping its local placement) and re-orders the
// canvas's children by z-index; nothing when the scene has no canvas.
void AttachToCurrentCanvas(Engine::SceneObject& object);
// Puts `child` under the active object named `parentName`, made at the scene root when missing.
void SetParentByName(Engine::SceneObject& child, const std::string& parentName);
} // namespace singleton_detail

// The classes whose interface template needs the resource manager's full initialisation first.
template <class T>
constexpr bool RequiresFullResourceManagerInit() {
    return std::is_same_v<T, Menu::AuthenticationPanel>;
}

template <class T>
class SingletonBehaviour : public Engine::ComponentBase<T, SingletonBehaviourBase> {
    using Base = Engine::ComponentBase<T, SingletonBehaviourBase>;

public:
    // The instance, found or created on first access. Throws InvalidOperationException
    // "{0} singleton cannot be instanced right now" when creation is refused.
    static T* Singleton() {
        if (T* p = _instance.load(std::memory_order_acquire); p && !p->IsDestroyed()) return p;
        return CreateOrFindInstance();
    }

    // An instance is assigned and alive; never creates one.
    static bool IsCurrentlyInstanced() noexcept {
        T* p = _instance.load(std::memory_order_acquire);
        return p && !p->IsDestroyed();
    }

    // Whether creation would be allowed now: never while shutting down; otherwise only while every
    // flag of the active scene is among the allowed scenes, when the class names them.
    static bool CanBeInstancedNow() {
        if (ExecutionFlow::IsApplicationShuttingDown()) return false;
        if constexpr (constexpr auto allowed = AllowedScenesAttributeOf<T>(); allowed.has_value())
            return ContainsAllFlags(allowed->Scenes, ExecutionFlow::ActiveScene());
        else
            return true;
    }

    // Destroys the assigned instance's whole scene object and clears the assignment at once.
    static void Destroy() {
        std::lock_guard lock(_creationLock);
        T* p = _instance.load(std::memory_order_acquire);
        if (!p) return;
        vx::ObjectRef<T> keep(p);
        ClearInstance();
        if (auto go = keep->gameObject(); go.alive()) Engine::Destroy(go);
    }

    // This object is the assigned instance and alive.
    bool IsCurrentlyAssignedSingleton() const noexcept {
        return !this->IsDestroyed() && _instance.load(std::memory_order_acquire) == static_cast<const T*>(this);
    }

    // The instance was marked to survive scene changes.
    bool DoNotDestroyOnLoad() const noexcept { return _doNotDestroyOnLoad; }

    std::optional<GuiPrefabAttribute> ClassGuiPrefabAttribute() const override { return GuiPrefabAttributeOf<T>(); }

    static const std::string& ShortName() {
        static const std::string name(vx::ShortTypeName(FullName()));
        return name;
    }
    // The registered full name ("Vexlings.Game.Utils.AudioPlayer"), else the one the type's
    // namespaces give.
    static const std::string& FullName() {
        static const std::string name = [] {
            if (const auto* info = vx::ClassInfo::Of<T>()) return info->FullName();
            return vx::FullTypeName(typeid(T));
        }();
        return name;
    }
    // The name of T's creation lock.
    static std::string CreationLockName() { return "Singleton_Behaviour_" + ShortName(); }

    // The engine's lifecycle steps; subclasses use the hooks below instead.
    void Awake() final {
        if (!SetAsSingletonIfNotInitializedYet()) return;
        if (!_childrenInitializeHasBeenCalled) {
            _childrenInitializeHasBeenCalled = true;
            InitializeOnAwake();
        }
    }
    void Start() final {
        if (_refusedAsDuplicate) return;
        InitializeOnStart();
    }
    void OnDestroy() final {
        ExecutionFlow::SceneChangeEvents::BeforeDestroy.Remove(PrepareForSceneUnloadingHandler());
        ExecutionFlow::SceneChangeEvents::BeforeAwake.Unsubscribe(InitializeAfterSceneChangeHandler());
        // A refused duplicate never initialised anything, so it has nothing of its own to tear
        // down; running the hook would undo the live instance's work.
        if (!_refusedAsDuplicate && !ExecutionFlow::IsApplicationShuttingDown()) HandleOnDestroy();
        // Only this object's own assignment is cleared: a successor assigned meanwhile stays.
        T* expected = static_cast<T*>(this);
        if (_instance.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel)) {
            std::lock_guard lock(_creationLock);
            if (_instanceRef.get() == static_cast<T*>(this)) _instanceRef.reset();
        }
    }

protected:
    SingletonBehaviour() = default;
    // A copy (Instantiate) is a new object: its own registration and wake step.
    SingletonBehaviour(const SingletonBehaviour& other) : Base(other) {}

    // Releases the assignment when it is this object, so that a new instance can be created while
    // this one finishes.
    void RemoveFromSingleton() {
        std::lock_guard lock(_creationLock);
        T* expected = static_cast<T*>(this);
        if (_instance.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel)) _instanceRef.reset();
    }

    // The wake-time registration: false when this object was refused as a duplicate (it then
    // destroys its whole scene object).
    bool SetAsSingletonIfNotInitializedYet() {
        T* current = _instance.load(std::memory_order_acquire);
        if (current && !current->IsDestroyed() && current != static_cast<T*>(this)) {
            _refusedAsDuplicate = true;
            auto go = this->gameObject();
            singleton_detail::LogDestroyingDuplicate(ShortName(), go.has_value() ? go->name() : std::string());
            if (go.alive()) Engine::Destroy(go);
            return false;
        }
        InitializeSingleton(static_cast<T*>(this));
        return true;
    }

    // Puts this object under the active object named `parentGOName` (made at the scene root when
    // there is none); nothing without a name.
    void SetParent(const std::optional<std::string>& parentGOName) {
        if (!parentGOName.has_value()) return;
        if (auto go = this->gameObject(); go.alive()) singleton_detail::SetParentByName(*go, *parentGOName);
    }

    virtual void InitializeOnAwake() {}
    virtual void InitializeOnStart() {}
    virtual void HandleOnDestroy() {}
    // Called on persistent instances once the old scene has been unloaded.
    virtual void OnSceneChanged() {}

private:
    static T* CreateOrFindInstance() {
        std::lock_guard lock(_creationLock);
        if (T* p = _instance.load(std::memory_order_acquire); p && !p->IsDestroyed()) return p;

        // An instance already in the scene is used even where creation would be refused.
        if constexpr (HasCanBeSearchedInSceneAttribute<T>()) {
            if (auto found = Engine::FindObjectOfType<T>(); found.alive()) {
                InitializeSingleton(found.get());
                return _instance.load(std::memory_order_acquire);
            }
        }
        if (!CanBeInstancedNow())
            throw vx::InvalidOperationException(ShortName() + " singleton cannot be instanced right now");

        std::string creationText = "undetermined creation mode";
        vx::ObjectRef<Engine::SceneObject> go;
        if constexpr (HasCanBeSearchedInSceneAttribute<T>()) {
            go = Engine::SceneObject::Find(FullName());
            if (go.alive()) {
                creationText = "linked existing one";
            } else {
                go = Engine::SceneObject::Find(FullName() + "(Clone)");
                if (go.alive()) {
                    singleton_detail::LogFoundClone(FullName());
                    creationText = "linked existing, cloned one";
                }
            }
        }
        // The first template attribute present decides alone.
        if (!go.alive()) {
            if constexpr (constexpr auto gui = GuiPrefabAttributeOf<T>(); gui.has_value())
                go = singleton_detail::CreateFromGuiPrefab(*gui, RequiresFullResourceManagerInit<T>(), creationText);
            else if constexpr (constexpr auto bundled = BundledPrefabAttributeOf<T>(); bundled.has_value())
                go = singleton_detail::CreateFromBundledPrefab(*bundled, ShortName(), creationText);
            else if constexpr (constexpr auto prefab = PrefabAttributeOf<T>(); prefab.has_value())
                go = singleton_detail::CreateFromPrefab(*prefab, ShortName(), creationText);
        }
        if (!go.alive()) {
            go = Engine::SceneObject::Create(ShortName());
            creationText = "created from empty game object";
        }
        singleton_detail::LogInitialized(ShortName(), FullName(), creationText);

        auto component = go->template GetComponent<T>();
        // Adding wakes the component at once on an active object, which registers it.
        if (!component.has_value()) component = go->template AddComponent<T>();
        InitializeSingleton(component.get());
        return _instance.load(std::memory_order_acquire);
    }

    // Assigns the instance; the first registration of an object also marks a persistent class's
    // instance to survive scene changes.
    static void InitializeSingleton(T* instance) {
        if (!instance) return;
        std::lock_guard lock(_creationLock);
        _instanceRef = vx::ObjectRef<T>(instance);
        _instance.store(instance, std::memory_order_release);
        auto& self = static_cast<SingletonBehaviour&>(*instance);
        if (self._singletonInitializeHasBeenCalled) return;
        if constexpr (HasDoNotDestroyOnLoadAttribute<T>()) {
            if (singleton_detail::IsPlaying()) {
                self._doNotDestroyOnLoad = true;
                if (auto go = instance->gameObject(); go.alive()) {
                    // An object nested in an interface canvas cannot leave it for good: it is taken
                    // out right before each scene change and put back under the new scene's canvas.
                    if (singleton_detail::IsParentUnderCanvas(*go)) {
                        self._isPersistedAndNestedInCanvas = true;
                        ExecutionFlow::SceneChangeEvents::BeforeDestroy.Add(self.PrepareForSceneUnloadingHandler());
                    } else {
                        Engine::DontDestroyOnLoad(go);
                    }
                }
                ExecutionFlow::SceneChangeEvents::BeforeAwake.Subscribe(self.InitializeAfterSceneChangeHandler(), false);
            }
        }
        self._singletonInitializeHasBeenCalled = true;
    }

    static void ClearInstance() {
        _instance.store(nullptr, std::memory_order_release);
        _instanceRef.reset();
    }

    vx::Delegate<void()> PrepareForSceneUnloadingHandler() {
        return vx::Delegate<void()>::Bind(this, &SingletonBehaviour::PrepareForSceneUnloading,
                                          ShortName() + ".PrepareForSceneUnloading");
    }
    vx::Delegate<void()> InitializeAfterSceneChangeHandler() {
        return vx::Delegate<void()>::Bind(this, &SingletonBehaviour::InitializeAfterSceneChange,
                                          ShortName() + ".InitializeAfterSceneChange");
    }

    // Before the scene is torn down: a persistent instance nested in a canvas leaves it.
    void PrepareForSceneUnloading() {
        if (this->IsDestroyed() || !IsCurrentlyAssignedSingleton() || ExecutionFlow::IsApplicationShuttingDown())
            return;
        auto go = this->gameObject();
        if (!go.alive() || !go->parentPtr()) return;
        singleton_detail::DetachForSceneChange(*go);
    }

    // After the old scene is unloaded. A canvas-nested instance waits for the new scene to finish
    // loading, since its canvas exists only then.
    void InitializeAfterSceneChange() {
        if (this->IsDestroyed()) return;
        if (!_isPersistedAndNestedInCanvas) {
            OnSceneChanged();
            return;
        }
        vx::ObjectRef<T> target(static_cast<T*>(this));
        singleton_detail::RunWhenSceneLoaded([target] {
            if (!target.alive()) return;
            auto& self = static_cast<SingletonBehaviour&>(*target);
            if (auto go = target->gameObject(); go.alive()) singleton_detail::AttachToCurrentCanvas(*go);
            self.OnSceneChanged();
        });
    }

    static inline std::atomic<T*> _instance{nullptr};
    // Keeps the assigned instance's memory valid for the fast path's IsDestroyed test.
    static inline vx::ObjectRef<T> _instanceRef;
    // The creation lock of T (CreationLockName): re-entrant, since creation wakes subclass code that
    // may ask for the same or other services. One per class; the fast path never takes it.
    static inline std::recursive_mutex _creationLock;

    bool _doNotDestroyOnLoad = false;
    bool _singletonInitializeHasBeenCalled = false;
    bool _childrenInitializeHasBeenCalled = false;
    bool _isPersistedAndNestedInCanvas = false;
    bool _refusedAsDuplicate = false;
};

} // namespace Vexlings::Game::Utils
