#pragma once
// An object of a scene or of a template tree: name, tag, layer, active flag, children, Transform and
// components; plus Destroy, DontDestroyOnLoad, Instantiate and the lookups by type across scenes.

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/Transform.h"

#include "base/types/ObjectRef.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class SceneObject final : public vx::Object {
public:
    // A new active object in the active scene, or under `parent` (in the parent's scene or template).
    static vx::ObjectRef<SceneObject> Create(std::string name = "New Game Object", SceneObject* parent = nullptr);
    static vx::ObjectRef<SceneObject> Create(std::string name, const vx::ObjectRef<SceneObject>& parent) {
        return Create(std::move(name), parent.get());
    }
    // The root of a template tree: kept out of every scene, never active in the hierarchy (its
    // components do not awake); Instantiate copies it into a scene.
    static vx::ObjectRef<SceneObject> CreateTemplate(std::string name);

    ~SceneObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string value) { _tag = std::move(value); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    // 0..31; out of range throws ArgumentOutOfRangeException.
    void SetLayer(int value);

    void SetActive(bool value);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Belongs to a template tree (outside every scene).
    bool isTemplate() const { return _isTemplate; }
    // The scene this object lives in (invalid for templates).
    Scene scene() const { return Scene(_sceneHandle); }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    vx::ObjectRef<SceneObject> parent() const { return vx::ObjectRef<SceneObject>(_parent); }
    SceneObject* parentPtr() const { return _parent; }
    vx::ObjectRef<SceneObject> root() const;
    // Null parent makes it a root of its scene. With worldPositionStays the world position, rotation
    // and (approximately) scale are kept; otherwise the local values are.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    void SetParent(const vx::ObjectRef<SceneObject>& parent, bool worldPositionStays = true) {
        SetParent(parent.get(), worldPositionStays);
    }
    bool IsChildOf(const SceneObject* ancestor) const;
    int childCount() const { return static_cast<int>(_children.size()); }
    // Out of range throws ArgumentOutOfRangeException.
    vx::ObjectRef<SceneObject> GetChild(int index) const;
    const std::vector<vx::ObjectRef<SceneObject>>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // A descendant by relative path "a/b/c" (names of direct children at each step); null when absent.
    vx::ObjectRef<SceneObject> FindChild(std::string_view path) const;

    template <class T, class... Args>
    vx::ObjectRef<T> AddComponent(Args&&... args);
    // Attaches an already made component of a class chosen at run time.
    vx::ObjectRef<Component> AddComponentInstance(vx::ObjectRef<Component> component, ComponentTypeInfo info);
    const std::vector<vx::ObjectRef<Component>>& components() const { return _components; }

    template <class T> vx::ObjectRef<T> GetComponent() const;
    template <class T> bool TryGetComponent(vx::ObjectRef<T>& out) const { out = GetComponent<T>(); return out.has_value(); }
    template <class T> std::vector<vx::ObjectRef<T>> GetComponents() const;
    // Self first, then descendants depth first in child order.
    template <class T> vx::ObjectRef<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<vx::ObjectRef<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then the ancestors.
    template <class T> vx::ObjectRef<T> GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<vx::ObjectRef<T>> GetComponentsInParent(bool includeInactive = false) const;

    // Across loaded scenes (load order, then hierarchy order). Find takes a name, or a path with "/"
    // from a root ("Root/Child"); active objects only.
    static vx::ObjectRef<SceneObject> Find(std::string_view name);
    static vx::ObjectRef<SceneObject> FindWithTag(std::string_view tag);
    static vx::ObjectRef<SceneObject> FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<vx::ObjectRef<SceneObject>> FindGameObjectsWithTag(std::string_view tag);

    // Changes whenever a component joins or leaves any object or an object changes parent: what a
    // lookup through the hierarchy found stays true while the number stays the same. Read for every
    // collider and body on every physics step, so it is a plain counter read in place.
    static std::uint64_t HierarchyVersion() noexcept { return s_hierarchyVersion; }

    // Depth-first visit of this object and its descendants in child order; the visitor returns false
    // to stop. Returns false when stopped.
    bool VisitHierarchy(const std::function<bool(SceneObject&)>& visitor, bool includeInactive = true);

private:
    friend struct ComponentRuntime;
    friend struct SceneObjectRuntime;
    SceneObject(std::string name, int sceneHandle, bool isTemplate);

    // Template trees are never active in the hierarchy; lookups inside them go by the own flag.
    bool ActiveForLookup() const { return _isTemplate ? _activeSelf : _activeInHierarchy; }
    template <class T>
    void CollectInChildren(std::vector<vx::ObjectRef<T>>& out, bool includeInactive, bool firstOnly) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    bool _destroyQueued = false;
    bool _torn = false; // destruction carried out (components gone, detached)
    int _sceneHandle = 0;
    SceneObject* _parent = nullptr;
    std::vector<vx::ObjectRef<SceneObject>> _children;
    std::vector<vx::ObjectRef<Component>> _components;
    Transform _transform{*this};

    // Never reset, so a number remembered in an earlier run never matches by chance.
    static inline std::uint64_t s_hierarchyVersion = 0;
};

// Destroys at the end of the frame (after `delay` seconds of game time when given); the object tests
// as missing at once. Takes scene objects (with their children), components, and IDestroyable objects.
void Destroy(vx::Object* object, float delay = 0.0f);
template <class T>
void Destroy(const vx::ObjectRef<T>& object, float delay = 0.0f) { Destroy(static_cast<vx::Object*>(object.get()), delay); }
// Destroys now: OnDisable, OnDestroy, removal from the scene.
void DestroyImmediate(vx::Object* object);
template <class T>
void DestroyImmediate(const vx::ObjectRef<T>& object) { DestroyImmediate(static_cast<vx::Object*>(object.get())); }
// Moves the root of `object`'s tree to the persistent scene, which scene loads do not unload.
void DontDestroyOnLoad(SceneObject* object);
inline void DontDestroyOnLoad(const vx::ObjectRef<SceneObject>& object) { DontDestroyOnLoad(object.get()); }
// A deep copy of `original` (components, children) named "Name(Clone)", under `parent` or at the root of
// the active scene, with the original's local values (or, with worldPositionStays, its world ones).
// The copy awakes when active in the hierarchy. Components that cannot be copied throw
// NotSupportedException.
vx::ObjectRef<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                                       bool worldPositionStays = false);
vx::ObjectRef<SceneObject> Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                       SceneObject* parent = nullptr);
inline vx::ObjectRef<SceneObject> Instantiate(const vx::ObjectRef<SceneObject>& original,
                                              const vx::ObjectRef<SceneObject>& parent = {},
                                              bool worldPositionStays = false) {
    return Instantiate(*original, parent.get(), worldPositionStays);
}
// Copies the component's object and returns the copy's matching component.
template <class T>
    requires std::derived_from<T, Component>
vx::ObjectRef<T> Instantiate(const vx::ObjectRef<T>& original, const vx::ObjectRef<SceneObject>& parent = {});

namespace detail {
// Visits every component of the loaded scenes in load order, then hierarchy order; false stops.
void ForEachSceneComponent(bool includeInactive, const std::function<bool(Component&)>& visitor);
// The copied component at the same place as `original` (index within its object) in the copy.
Component* CorrespondingComponent(const Component& original, const SceneObject& originalRoot, SceneObject& copyRoot);
void CompleteAddComponent(SceneObject& object, Component& component, ComponentTypeInfo info);
} // namespace detail

template <class T>
vx::ObjectRef<T> FindObjectOfType(bool includeInactive = false) {
    vx::ObjectRef<T> found;
    detail::ForEachSceneComponent(includeInactive, [&](Component& c) {
        if (auto* t = ComponentCast<T>(&c)) {
            found = vx::ObjectRef<T>(t);
            return false;
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<vx::ObjectRef<T>> FindObjectsOfType(bool includeInactive = false) {
    std::vector<vx::ObjectRef<T>> found;
    detail::ForEachSceneComponent(includeInactive, [&](Component& c) {
        if (auto* t = ComponentCast<T>(&c)) found.emplace_back(t);
        return true;
    });
    return found;
}

template <class T, class... Args>
vx::ObjectRef<T> SceneObject::AddComponent(Args&&... args) {
    static_assert(std::derived_from<T, Component>, "AddComponent takes component classes");
    vx::ObjectRef<T> component(new T(std::forward<Args>(args)...));
    detail::CompleteAddComponent(*this, *component, ComponentTypeInfoOf<T>());
    return component;
}

template <class T>
vx::ObjectRef<T> SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (!c->IsDestroyed())
            if (auto* t = ComponentCast<T>(c.get())) return vx::ObjectRef<T>(t);
    return {};
}

template <class T>
std::vector<vx::ObjectRef<T>> SceneObject::GetComponents() const {
    std::vector<vx::ObjectRef<T>> out;
    for (const auto& c : _components)
        if (!c->IsDestroyed())
            if (auto* t = ComponentCast<T>(c.get())) out.emplace_back(t);
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<vx::ObjectRef<T>>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !ActiveForLookup()) return;
    for (const auto& c : _components) {
        if (c->IsDestroyed()) continue;
        if (auto* t = ComponentCast<T>(c.get())) {
            out.emplace_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
vx::ObjectRef<T> SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<vx::ObjectRef<T>> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? vx::ObjectRef<T>() : out.front();
}

template <class T>
std::vector<vx::ObjectRef<T>> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<vx::ObjectRef<T>> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
vx::ObjectRef<T> SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->_parent) {
        if (!includeInactive && !o->ActiveForLookup()) continue;
        if (auto found = o->GetComponent<T>()) return found;
    }
    return {};
}

template <class T>
std::vector<vx::ObjectRef<T>> SceneObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<vx::ObjectRef<T>> out;
    for (const SceneObject* o = this; o; o = o->_parent) {
        if (!includeInactive && !o->ActiveForLookup()) continue;
        for (auto& c : o->GetComponents<T>()) out.push_back(std::move(c));
    }
    return out;
}

template <class T>
    requires std::derived_from<T, Component>
vx::ObjectRef<T> Instantiate(const vx::ObjectRef<T>& original, const vx::ObjectRef<SceneObject>& parent) {
    const SceneObject& source = *original->gameObjectPtr();
    auto copy = Instantiate(source, parent.get());
    return vx::ObjectRef<T>(static_cast<T*>(detail::CorrespondingComponent(*original, source, *copy)));
}

template <class T> vx::ObjectRef<T> Component::GetComponent() const { return _gameObject->template GetComponent<T>(); }
template <class T> std::vector<vx::ObjectRef<T>> Component::GetComponents() const {
    return _gameObject->template GetComponents<T>();
}
template <class T> vx::ObjectRef<T> Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->template GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<vx::ObjectRef<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->template GetComponentsInChildren<T>(includeInactive);
}
template <class T> vx::ObjectRef<T> Component::GetComponentInParent() const {
    return _gameObject->template GetComponentInParent<T>();
}

} // namespace Engine
