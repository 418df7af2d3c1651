#pragma once
// Base of every service object: at most one live instance per class T, found or created on first
// access of Singleton as T's creation attributes say (runtime/CreationAttributes.h).

#include "runtime/CreationAttributes.h"
#include "runtime/ExecutionFlow.h"

#include "base/ClassInfo.h"
#include "base/Exception.h"
#include "base/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <typeinfo>

namespace Vexlings::Game::Utils {

namespace singleton_detail {
// "Vexlings.Game.Utils.AudioPlayer" for Vexlings::Game::Utils::AudioPlayer.
std::string FullTypeName(const std::type_info& type);
// The part of a full name after its last dot.
std::string ShortTypeName(const std::string& fullName);
// Log lines and the survive-scene-change bookkeeping shared by every singleton class.
void LogInitialized(const std::string& shortName, const std::string& fullName, const char* creationText);
void LogDestroyingDuplicate(const std::string& shortName, const std::string& objectName);
std::uint64_t SubscribeAfterSceneChange(std::function<void()> handler);
void UnsubscribeAfterSceneChange(std::uint64_t token);
bool IsPlaying();
} // namespace singleton_detail

template <class T>
class SingletonBehaviour : public Engine::ComponentBase<T> {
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

    // Whether creation would be allowed now.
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

    static const std::string& ShortName() {
        static const std::string name = singleton_detail::ShortTypeName(FullName());
        return name;
    }
    // The registered full name ("Vexlings.Game.Utils.AudioPlayer"), else the one the type's
    // namespaces give.
    static const std::string& FullName() {
        static const std::string name = [] {
            if (const auto* info = vx::ClassInfo::Of<T>()) return info->FullName();
            return singleton_detail::FullTypeName(typeid(T));
        }();
        return name;
    }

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
        if (_afterSceneChangeToken != 0) {
            singleton_detail::UnsubscribeAfterSceneChange(_afterSceneChangeToken);
            _afterSceneChangeToken = 0;
        }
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
    SingletonBehaviour(const SingletonBehaviour& other) : Engine::ComponentBase<T>(other) {}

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

    virtual void InitializeOnAwake() {}
    virtual void InitializeOnStart() {}
    virtual void HandleOnDestroy() {}
    // Called on persistent instances once the old scene has been unloaded.
    virtual void OnSceneChanged() {}

private:
    static T* CreateOrFindInstance() {
        std::lock_guard lock(_creationLock);
        if (T* p = _instance.load(std::memory_order_acquire); p && !p->IsDestroyed()) return p;

        if constexpr (HasCanBeSearchedInSceneAttribute<T>()) {
            if (auto found = Engine::FindObjectOfType<T>(); found.alive()) {
                InitializeSingleton(found.get());
                return _instance.load(std::memory_order_acquire);
            }
        }
        if (!CanBeInstancedNow())
            throw vx::InvalidOperationException(ShortName() + " singleton cannot be instanced right now");

        const char* creationText = "undetermined creation mode";
        vx::ObjectRef<Engine::SceneObject> go;
        if constexpr (HasCanBeSearchedInSceneAttribute<T>()) {
            go = Engine::SceneObject::Find(FullName());
            if (go.alive()) {
                creationText = "linked existing one";
            } else {
                go = Engine::SceneObject::Find(FullName() + "(Clone)");
                if (go.alive()) {
                    Engine::Debug::LogWarning("Found clone of object using it! " + FullName() + "(Clone)");
                    creationText = "linked existing, cloned one";
                }
            }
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
                if (auto go = instance->gameObject(); go.alive()) Engine::DontDestroyOnLoad(go);
                vx::ObjectRef<T> target(instance);
                self._afterSceneChangeToken = singleton_detail::SubscribeAfterSceneChange([target] {
                    if (target.alive()) static_cast<SingletonBehaviour&>(*target).OnSceneChanged();
                });
            }
        }
        self._singletonInitializeHasBeenCalled = true;
    }

    static void ClearInstance() {
        _instance.store(nullptr, std::memory_order_release);
        _instanceRef.reset();
    }

    static inline std::atomic<T*> _instance{nullptr};
    // Keeps the assigned instance's memory valid for the fast path's IsDestroyed test.
    static inline vx::ObjectRef<T> _instanceRef;
    // The creation lock of T ("Singleton_Behaviour_" + short name): re-entrant, since creation
    // wakes subclass code that may ask for the same or other services.
    static inline std::recursive_mutex _creationLock;

    bool _doNotDestroyOnLoad = false;
    bool _singletonInitializeHasBeenCalled = false;
    bool _childrenInitializeHasBeenCalled = false;
    bool _refusedAsDuplicate = false;
    std::uint64_t _afterSceneChangeToken = 0;
};

} // namespace Vexlings::Game::Utils
