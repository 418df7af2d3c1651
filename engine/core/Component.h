#pragma once
// A behaviour attached to a SceneObject, driven by the frame loop through its lifecycle handlers.
// Derive from ComponentBase<YourType> (copyable by Instantiate); add with SceneObject::AddComponent.

#include "engine/core/ExecutionOrder.h"
#include "engine/core/FieldList.h"

#include "base/types/ObjectRef.h"

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;
class ReferenceMap;

// The loop phases a component may take part in; a class that overrides none of a phase's handlers is
// never visited in that phase.
enum class ComponentPhase : std::uint8_t {
    FixedUpdate,
    Update,
    LateUpdate,
    ApplicationFocus,
    ApplicationPause,
    ApplicationQuit,
    Count
};

// What the loop needs to know about a component class: the phases it overrides and its execution order.
struct ComponentTypeInfo {
    std::uint32_t phases = (1u << static_cast<unsigned>(ComponentPhase::Count)) - 1u;
    int executionOrder = ExecutionOrder::Default;
};

class Component : public vx::Object {
public:
    Component();
    // Copies the settings of a component (enabled flag); the copy belongs to no object yet.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // The object this component is attached to (kept alive by the component). Out of line, like the
    // constructor, so that this header compiles without the complete SceneObject.
    vx::ObjectRef<SceneObject> gameObject() const;
    SceneObject* gameObjectPtr() const { return _gameObject.get(); }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    // Switching on or off calls OnEnable / OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lookups on the owning object, shortcuts of SceneObject's (defined in SceneObject.h, which callers
    // include).
    template <class T> vx::ObjectRef<T> GetComponent() const;
    template <class T> std::vector<vx::ObjectRef<T>> GetComponents() const;
    template <class T> vx::ObjectRef<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<vx::ObjectRef<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> vx::ObjectRef<T> GetComponentInParent() const;

    // Lifecycle handlers. They are public so that the loop can tell, per class, which ones a class
    // overrides; overriding them as protected or private works too (the class is then visited in
    // every phase).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // A copy of this component for Instantiate; ComponentBase<T> provides it.
    virtual vx::ObjectRef<Component> Clone() const;
    // After a whole tree is copied: points references to objects inside the original tree at their
    // copies (map.Remap(_field)). Called before the copies awake. ComponentBase<T> walks the links
    // of T's field list.
    virtual void RemapReferences(const ReferenceMap& map) {}
    // Once destroyed and past the frame it died in: lets go of what this component holds, so that
    // references running in a circle through destroyed objects (a toggle and its group, a button whose
    // listener holds the panel that holds the button) free their memory. The default drops the
    // references RemapReferences lists whose targets are destroyed; components holding listeners or
    // references of play (outside their field list) drop those too.
    virtual void ReleaseReferences();

    const ComponentTypeInfo& typeInfo() const { return _typeInfo; }
    int executionOrder() const { return _typeInfo.executionOrder; }
    // Creation sequence number: ties in execution order run in creation order.
    std::uint64_t creationSequence() const { return _sequence; }

private:
    friend class SceneObject;
    friend struct ComponentRuntime;

    vx::ObjectRef<SceneObject> _gameObject;
    ComponentTypeInfo _typeInfo;
    std::uint64_t _sequence = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false; // OnEnable delivered and not yet matched by OnDisable
    bool _started = false;
    bool _pendingStart = false;
    bool _registered = false; // in the loop's phase lists
    bool _destroyQueued = false;
    bool _torn = false; // destruction carried out (detached from its object)
};

namespace detail {
// A class made only as the base of others (abstract, or with a protected constructor) is never
// copied as itself: the class below it copies the whole list.
template <class T>
constexpr bool kMadeAsItself = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
} // namespace detail

// CRTP base giving a component class its copies: by its field list when it has one
// (engine/core/FieldList.h), else by its copy constructor.
template <class Derived, class Base = Component>
class ComponentBase : public Base {
public:
    using Base::Base;
    vx::ObjectRef<Component> Clone() const override {
        if constexpr (HasFieldList<Derived>) {
            if constexpr (detail::kMadeAsItself<Derived>) return CopyByFieldList(static_cast<const Derived&>(*this));
            else return Base::Clone();
        } else if constexpr (std::is_copy_constructible_v<Derived>) {
            return vx::ObjectRef<Component>(new Derived(static_cast<const Derived&>(*this)));
        } else {
            return Base::Clone();
        }
    }
    void RemapReferences(const ReferenceMap& map) override {
        if constexpr (HasFieldList<Derived> && detail::kMadeAsItself<Derived>)
            RemapByFieldList(static_cast<Derived&>(*this), map);
        else
            Base::RemapReferences(map);
    }
};

namespace detail {
template <class T> constexpr bool kOverridesFixedUpdate = !requires { { &T::FixedUpdate } -> std::same_as<void (Component::*)()>; };
template <class T> constexpr bool kOverridesUpdate = !requires { { &T::Update } -> std::same_as<void (Component::*)()>; };
template <class T> constexpr bool kOverridesLateUpdate = !requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; };
template <class T> constexpr bool kOverridesFocus = !requires { { &T::OnApplicationFocus } -> std::same_as<void (Component::*)(bool)>; };
template <class T> constexpr bool kOverridesPause = !requires { { &T::OnApplicationPause } -> std::same_as<void (Component::*)(bool)>; };
template <class T> constexpr bool kOverridesQuit = !requires { { &T::OnApplicationQuit } -> std::same_as<void (Component::*)()>; };
constexpr std::uint32_t PhaseBit(ComponentPhase p) { return 1u << static_cast<unsigned>(p); }
} // namespace detail

template <class T>
constexpr ComponentTypeInfo ComponentTypeInfoOf() {
    ComponentTypeInfo info;
    info.phases = (detail::kOverridesFixedUpdate<T> ? detail::PhaseBit(ComponentPhase::FixedUpdate) : 0u) |
                  (detail::kOverridesUpdate<T> ? detail::PhaseBit(ComponentPhase::Update) : 0u) |
                  (detail::kOverridesLateUpdate<T> ? detail::PhaseBit(ComponentPhase::LateUpdate) : 0u) |
                  (detail::kOverridesFocus<T> ? detail::PhaseBit(ComponentPhase::ApplicationFocus) : 0u) |
                  (detail::kOverridesPause<T> ? detail::PhaseBit(ComponentPhase::ApplicationPause) : 0u) |
                  (detail::kOverridesQuit<T> ? detail::PhaseBit(ComponentPhase::ApplicationQuit) : 0u);
    if constexpr (requires { { T::kExecutionOrder } -> std::convertible_to<int>; })
        info.executionOrder = T::kExecutionOrder;
    return info;
}

} // namespace Engine
