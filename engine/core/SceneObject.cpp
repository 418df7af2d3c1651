/*
 * Builds, links, searches, copies and destroys the trees of scene objects. AttachTo enters an
 * object under a parent, among a scene's roots or in the template list, and Detach takes it out
 * again; RefreshActive then turns the new position into activation or deactivation of components.
 * Destroy marks and queues, and ProcessDestroyQueue does the teardown later through
 * DestroyImmediate. Instantiate clones a tree as a template, remaps its references and only then
 * attaches it. Since handlers may change the tree, code that calls them works on copied lists
 * whose references keep the objects alive.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"
#include "engine/core/IDestroyable.h"
#include "engine/core/Time.h"

#include "base/Exception.h"

#include <algorithm>

namespace Engine {

using detail::GetWorld;

namespace {

// Lists a node before its descendants. The entries are owning references, so the nodes outlive any
// change that handlers make to the tree while the list is in use.
void CollectPreOrder(SceneObject& node, std::vector<vx::ObjectRef<SceneObject>>& out) {
    out.emplace_back(&node);
    for (const auto& child : node.children()) CollectPreOrder(*child, out);
}

} // namespace


SceneObject::SceneObject(std::string name, int sceneHandle, bool isTemplate)
    : _name(std::move(name)), _isTemplate(isTemplate), _sceneHandle(sceneHandle) {}

SceneObject::~SceneObject() = default;

// The new object is in no list yet: the caller must attach it, or link it into a copied tree as
// CloneTree does.
vx::ObjectRef<SceneObject> SceneObjectRuntime::Make(std::string name, int sceneHandle, bool isTemplate) {
    return vx::ObjectRef<SceneObject>(new SceneObject(std::move(name), sceneHandle, isTemplate));
}

// The child takes over its parent's scene and template flag, so a child of a template is itself
// part of the template and stays inactive. Without a parent it becomes a root of the current
// creation target.
vx::ObjectRef<SceneObject> SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent && parent->_torn) throw vx::InvalidOperationException("The parent object has been destroyed.");
    int handle = parent ? parent->_sceneHandle : detail::CreationTargetScene();
    auto object = SceneObjectRuntime::Make(std::move(name), handle, parent ? parent->_isTemplate : false);
    SceneObjectRuntime::AttachTo(*object, parent, handle);
    return object;
}

vx::ObjectRef<SceneObject> SceneObject::CreateTemplate(std::string name) {
    auto object = SceneObjectRuntime::Make(std::move(name), 0, true);
    SceneObjectRuntime::AttachTo(*object, nullptr, 0);
    return object;
}


// The handle and the flag are stored in each node, so a move has to rewrite the whole subtree.
// Detach reads the old values to find the list that holds a root, and must therefore run before
// this.
void SceneObjectRuntime::SetTreeScene(SceneObject& root, int sceneHandle, bool isTemplate) {
    root._sceneHandle = sceneHandle;
    root._isTemplate = isTemplate;
    for (const auto& child : root._children) SetTreeScene(*child, sceneHandle, isTemplate);
}

// Leaves _activeInHierarchy as it was. AttachTo later compares against it, so a move from one
// active parent to another neither disables nor enables components.
void SceneObjectRuntime::Detach(SceneObject& object) {
    // The list entry erased below may be the last reference to the object.
    vx::ObjectRef<SceneObject> keep(&object);
    if (SceneObject* parent = object._parent) {
        auto& siblings = parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object._parent = nullptr;
    } else if (object._isTemplate) {
        auto& templates = GetWorld().templates;
        templates.erase(std::remove(templates.begin(), templates.end(), &object), templates.end());
    } else {
        detail::RemoveRoot(object._sceneHandle, &object);
    }
}

// A null parent with scene handle 0 makes a template root.
void SceneObjectRuntime::AttachTo(SceneObject& object, SceneObject* parent, int sceneHandleIfRoot) {
    vx::ObjectRef<SceneObject> ref(&object);
    if (parent) {
        SetTreeScene(object, parent->_sceneHandle, parent->_isTemplate);
        object._parent = parent;
        parent->_children.push_back(ref);
    } else {
        SetTreeScene(object, sceneHandleIfRoot, sceneHandleIfRoot == 0);
        if (sceneHandleIfRoot == 0) GetWorld().templates.push_back(ref);
        else detail::AddRoot(sceneHandleIfRoot, ref);
    }
    // RefreshActive comes last because it reads the parent link and the template flag set above.
    // The cached world transform is marked stale first, so that components activated here do not
    // see the old placement.
    object._transform.MarkWorldDirty();
    RefreshActive(object);
}

// Brings _activeInHierarchy up to date below root and tells the components affected. A node is
// active when it is neither a template nor torn, is switched on itself and has an active parent; a
// root counts as having one. One call changes nodes in one direction only, so at most one of the
// two lists gets entries.
void SceneObjectRuntime::RefreshActive(SceneObject& root) {
    std::vector<vx::ObjectRef<Component>> on, off;
    struct Walker {
        std::vector<vx::ObjectRef<Component>>& on;
        std::vector<vx::ObjectRef<Component>>& off;
        void Walk(SceneObject& node, bool parentActive) {
            bool active = !node._isTemplate && !node._torn && node._activeSelf && parentActive;
            // The children depend on this node only through its active state, so an unchanged
            // state ends the walk here. Switching on a parent thus passes by a child that is
            // switched off itself, with its whole subtree.
            if (active == node._activeInHierarchy) return;
            node._activeInHierarchy = active;
            for (const auto& c : node._components) (active ? on : off).push_back(c);
            for (const auto& child : node._children) Walk(*child, active);
        }
    } walker{on, off};
    walker.Walk(root, root._parent ? root._parent->_activeInHierarchy : true);
    // Components are told only after the walk, when all flags are final, so a handler that changes
    // the tree cannot upset the recursion.
    for (auto& c : off) ComponentRuntime::Deactivate(*c);
    if (!on.empty()) ComponentRuntime::ActivateAll(std::move(on));
}

// Records the object's own switch even when it has no effect yet. Under an inactive parent,
// SetActive(true) changes only _activeSelf, and the components are activated when the parent
// becomes active.
void SceneObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    if (!_torn) SceneObjectRuntime::RefreshActive(*this);
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31) throw vx::ArgumentOutOfRangeException("layer", "A layer must be in the range 0 to 31.");
    _layer = value;
}

vx::ObjectRef<SceneObject> SceneObject::root() const {
    const SceneObject* o = this;
    while (o->_parent) o = o->_parent;
    return vx::ObjectRef<SceneObject>(const_cast<SceneObject*>(o));
}

// An object counts as a child of itself, which SetParent relies on to refuse both itself and its
// descendants as the new parent. A null ancestor gives false.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (_torn || newParent == _parent) return;
    if (newParent && newParent->_torn) throw vx::InvalidOperationException("The new parent has been destroyed.");
    if (newParent && newParent->IsChildOf(this))
        throw vx::ArgumentException("An object cannot become a child of itself or of its descendants.", "parent");
    // The world values must be read while the old parent is still linked, because they depend on
    // it.
    Vector3 position = _transform.position();
    Quaternion rotation = _transform.rotation();
    Vector3 scale = _transform.lossyScale();
    vx::ObjectRef<SceneObject> keep(this);
    // Used only when newParent is null: a template then becomes a template root, and any other
    // object a root of the scene it is already in.
    int handle = _isTemplate ? 0 : _sceneHandle;
    // Holds back activation until the end of the function, so that components which become active
    // see the restored transform.
    detail::ActivationBatch batch;
    SceneObjectRuntime::Detach(*this);
    SceneObjectRuntime::AttachTo(*this, newParent, handle);
    if (worldPositionStays) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        Vector3 parentScale = newParent ? newParent->_transform.lossyScale() : Vector3::one();
        // Turns the world scale into a local one: a world scale of 6 under a parent scale of 2
        // becomes 3. A parent scale of 0 cannot be divided out, so the world value is kept as it
        // is.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _transform.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                  divide(scale.z, parentScale.z)});
    }
}

vx::ObjectRef<SceneObject> SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw vx::ArgumentOutOfRangeException("index", "Child index out of bounds.");
    return _children[static_cast<std::size_t>(index)];
}

// Gives 0 also where there is no list to search, as for a template root or an object whose scene
// is not found.
int SceneObject::GetSiblingIndex() const {
    const std::vector<vx::ObjectRef<SceneObject>>* siblings = nullptr;
    if (_parent) siblings = &_parent->_children;
    else if (_isTemplate) return 0;
    else if (auto* scene = detail::FindScene(_sceneHandle)) siblings = &scene->roots;
    if (!siblings) return 0;
    for (std::size_t i = 0; i < siblings->size(); ++i)
        if ((*siblings)[i] == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<vx::ObjectRef<SceneObject>>* siblings = nullptr;
    if (_parent) siblings = &_parent->_children;
    else if (!_isTemplate)
        if (auto* scene = detail::FindScene(_sceneHandle)) siblings = &scene->roots;
    if (!siblings) return;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    if (it == siblings->end()) return;
    vx::ObjectRef<SceneObject> keep = *it;
    siblings->erase(it);
    // The index applies to the list without the object: in A, B, C, moving A to 1 gives B, A, C. A
    // negative index or one past the end moves it last.
    std::size_t target = index < 0 ? siblings->size() : std::min(static_cast<std::size_t>(index), siblings->size());
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(target), keep);
}

// Follows the path one name at a time, taking the first child that matches and never returning to
// try a later one of the same name. Empty steps are skipped, so "a//b" equals "a/b", and an empty
// path gives the object itself. Inactive children are found too.
vx::ObjectRef<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : node->_children)
            if (child->_name == step) {
                next = child.get();
                break;
            }
        if (!next) return {};
        node = next;
    }
    return vx::ObjectRef<SceneObject>(const_cast<SceneObject*>(node));
}

// Visits the object before its children and returns false once the visitor has asked to stop,
// which ends the walk at all levels. A subtree skipped as inactive returns true, so that its
// siblings are still visited.
bool SceneObject::VisitHierarchy(const std::function<bool(SceneObject&)>& visitor, bool includeInactive) {
    if (!includeInactive && !ActiveForLookup()) return true;
    vx::ObjectRef<SceneObject> keep(this);
    if (!visitor(*this)) return false;
    // Copied after the visitor ran, so children it added here are visited, while changes made
    // during the loop do not disturb the iteration.
    auto children = _children;
    for (const auto& child : children)
        if (!child->VisitHierarchy(visitor, includeInactive)) return false;
    return true;
}


vx::ObjectRef<Component> SceneObject::AddComponentInstance(vx::ObjectRef<Component> component, ComponentTypeInfo info) {
    if (!component) throw vx::ArgumentNullException("component");
    detail::CompleteAddComponent(*this, *component, info);
    return component;
}

namespace detail {

void CompleteAddComponent(SceneObject& object, Component& component, ComponentTypeInfo info) {
    ComponentRuntime::Attach(object, component, info);
    // On an inactive object the component is only attached; RefreshActive activates it once the
    // object becomes active.
    if (object.activeInHierarchy()) ComponentRuntime::ActivateAll({vx::ObjectRef<Component>(&component)});
}

} // namespace detail


namespace {

// Runs f on the roots in scene load order until it returns false. Scene handles and roots are
// copied because f may load, unload or move things; a scene gone by its turn is skipped.
template <class F>
bool ForEachLoadedRoot(F&& f) {
    auto& w = GetWorld();
    auto order = w.loadedOrder;
    for (int handle : order) {
        auto* scene = detail::FindScene(handle);
        if (!scene) continue;
        auto roots = scene->roots;
        for (const auto& root : roots)
            if (!f(*root)) return false;
    }
    return true;
}

vx::ObjectRef<SceneObject> FindFirst(const std::function<bool(const SceneObject&)>& match) {
    vx::ObjectRef<SceneObject> found;
    ForEachLoadedRoot([&](SceneObject& root) {
        return root.VisitHierarchy(
            [&](SceneObject& o) {
                if (!match(o)) return true;
                found = vx::ObjectRef<SceneObject>(&o);
                return false;
            },
            false);
    });
    return found;
}

} // namespace

// A plain name matches the first active object at any depth. A path first finds an object called
// like its first step, then follows the rest with FindChild: "/A/B" accepts only a root A, whereas
// "A/B" accepts an A anywhere.
vx::ObjectRef<SceneObject> SceneObject::Find(std::string_view name) {
    if (name.find('/') == std::string_view::npos)
        return FindFirst([&](const SceneObject& o) { return o.name() == name && !o.IsDestroyed(); });
    bool fromRoot = name.front() == '/';
    if (fromRoot) name.remove_prefix(1);
    std::size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    vx::ObjectRef<SceneObject> found;
    ForEachLoadedRoot([&](SceneObject& root) {
        return root.VisitHierarchy(
            [&](SceneObject& o) {
                if (fromRoot && o.parentPtr()) return true;
                if (o.name() != first) return true;
                auto target = o.FindChild(rest);
                // FindChild ignores the active state, so it is checked here. If this candidate
                // fails, the walk goes on to other objects with the same first name.
                if (target && target->activeInHierarchy()) {
                    found = target;
                    return false;
                }
                return true;
            },
            false);
    });
    return found;
}

vx::ObjectRef<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return FindFirst([&](const SceneObject& o) { return o.CompareTag(tag) && !o.IsDestroyed(); });
}

std::vector<vx::ObjectRef<SceneObject>> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<vx::ObjectRef<SceneObject>> found;
    ForEachLoadedRoot([&](SceneObject& root) {
        return root.VisitHierarchy(
            [&](SceneObject& o) {
                if (o.CompareTag(tag) && !o.IsDestroyed()) found.emplace_back(&o);
                return true;
            },
            false);
    });
    return found;
}

namespace detail {

void ForEachSceneComponent(bool includeInactive, const std::function<bool(Component&)>& visitor) {
    ForEachLoadedRoot([&](SceneObject& root) {
        return root.VisitHierarchy(
            [&](SceneObject& o) {
                auto components = o.components();
                for (const auto& c : components)
                    if (!c->IsDestroyed() && !visitor(*c)) return false;
                return true;
            },
            includeInactive);
    });
}

Component* CorrespondingComponent(const Component& original, const SceneObject& originalRoot, SceneObject& copyRoot) {
    std::vector<int> path;
    for (const SceneObject* o = original.gameObjectPtr(); o && o != &originalRoot; o = o->parentPtr())
        path.push_back(o->GetSiblingIndex());
    SceneObject* node = &copyRoot;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (*it >= node->childCount()) return nullptr;
        node = node->children()[static_cast<std::size_t>(*it)].get();
    }
    // Destroyed components are not counted because CloneTree leaves them out: if the first of
    // three is destroyed, the third one has index 1 in the copy.
    int index = 0;
    for (const auto& c : original.gameObjectPtr()->components()) {
        if (c.get() == &original) break;
        if (!c->IsDestroyed()) ++index;
    }
    if (index >= static_cast<int>(node->components().size())) return nullptr;
    return node->components()[static_cast<std::size_t>(index)].get();
}

} // namespace detail


// Destroys a whole tree at once. A second call, for instance from a handler during the first,
// returns at the _torn check.
void SceneObjectRuntime::TearDown(SceneObject& object) {
    if (object._torn) return;
    vx::ObjectRef<SceneObject> keep(&object);
    std::vector<vx::ObjectRef<SceneObject>> nodes;
    CollectPreOrder(object, nodes);
    // All nodes are marked before any component is torn down, so handlers see the entire tree as
    // destroyed, whichever node comes first.
    for (auto& n : nodes) {
        n->MarkDestroyed();
        n->_torn = true;
        n->_activeInHierarchy = false;
    }
    for (auto& n : nodes) {
        auto components = n->_components;
        for (auto& c : components) ComponentRuntime::TearDown(*c);
    }
    // Done after the components' teardown, so their handlers can still reach the parent and the
    // tree around them.
    Detach(object);
    // Objects and components refer to each other, so the lists are emptied to let their memory go.
    // A child that is still referenced elsewhere loses its link to the parent, which may be freed
    // before it.
    for (auto& n : nodes) {
        n->_components.clear();
        for (auto& child : n->_children) child->_parent = nullptr;
        n->_children.clear();
    }
}

// Marks a scene object or component as destroyed at once but leaves the teardown to
// ProcessDestroyQueue. With a positive delay nothing is marked yet: a delay of 2 requested at time
// 10 falls due in the first frame whose time reaches 12.
void Destroy(vx::Object* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    auto& w = GetWorld();
    if (delay > 0.0f) {
        w.delayedDestroy.emplace_back(Time::timeAsDouble() + delay, vx::ObjectRef<vx::Object>(object));
        return;
    }
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        if (SceneObjectRuntime::IsTorn(*so)) return;
        SceneObjectRuntime::MarkDestroyed(*so);
        // The flag keeps an object from entering the queue twice.
        if (std::exchange(SceneObjectRuntime::DestroyQueued(*so), true)) return;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (ComponentRuntime::IsTorn(*c)) return;
        ComponentRuntime::MarkDestroyed(*c);
        if (std::exchange(ComponentRuntime::DestroyQueued(*c), true)) return;
    } else if (!dynamic_cast<IDestroyable*>(object)) {
        Debug::LogWarning("Destroy: this kind of object cannot be destroyed.");
        return;
    }
    w.pendingDestroy.emplace_back(object);
}

void DestroyImmediate(vx::Object* object) {
    if (!object) return;
    vx::ObjectRef<vx::Object> keep(object);
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        SceneObjectRuntime::TearDown(*so);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (ComponentRuntime::IsTorn(*c)) return;
        // The owner is read and held before the teardown, so that its component list can still be
        // updated afterwards.
        vx::ObjectRef<SceneObject> owner = c->gameObject();
        ComponentRuntime::TearDown(*c);
        if (owner) SceneObjectRuntime::RemoveComponent(*owner, *c);
    } else if (auto* d = dynamic_cast<IDestroyable*>(object)) {
        // Destroy does not mark these objects, so one may be queued several times; this test lets
        // DestroyNow run once, as it marks the object itself.
        if (!object->IsDestroyed()) d->DestroyNow();
    } else {
        Debug::LogWarning("DestroyImmediate: this kind of object cannot be destroyed.");
    }
}

void SceneObjectRuntime::RemoveComponent(SceneObject& object, Component& component) {
    auto& list = object._components;
    list.erase(std::remove(list.begin(), list.end(), &component), list.end());
}

namespace detail {

void ProcessDelayedDestroys() {
    auto& w = GetWorld();
    if (w.delayedDestroy.empty()) return;
    double now = Time::timeAsDouble();
    std::vector<vx::ObjectRef<vx::Object>> due;
    std::erase_if(w.delayedDestroy, [&](auto& entry) {
        if (entry.first > now) return false;
        due.push_back(std::move(entry.second));
        return true;
    });
    // This only marks and queues the objects; Loop::RunFrame processes the destroy queue right
    // afterwards, so they are torn down in the same frame. One destroyed earlier by other means is
    // ignored by Destroy.
    for (auto& o : due) Destroy(o.get());
}

void ProcessDestroyQueue() {
    auto& w = GetWorld();
    // Handlers of the destroyed objects may destroy more; those go in the same pass.
    while (!w.pendingDestroy.empty()) {
        // The queue is moved out because handlers may append to it during the loop. A moved-from
        // vector has no promised content, hence the clear.
        auto batch = std::move(w.pendingDestroy);
        w.pendingDestroy.clear();
        for (auto& o : batch) DestroyImmediate(o.get());
    }
}

} // namespace detail

void DontDestroyOnLoad(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (object->isTemplate()) {
        Debug::LogWarning("DontDestroyOnLoad: a template is not in a scene.");
        return;
    }
    // The persistent scene takes whole trees, so asking for a child moves its root and everything
    // below it.
    vx::ObjectRef<SceneObject> root = object->root();
    int persistent = detail::PersistentScene();
    if (root->scene().handle() == persistent) return;
    // Detach needs the old scene handle, so it precedes SetTreeScene. A root stays a root here, so
    // its active state does not change and RefreshActive is not needed.
    SceneObjectRuntime::Detach(*root);
    SceneObjectRuntime::SetTreeScene(*root, persistent, false);
    detail::AddRoot(persistent, root);
}


// Copies the tree without activating anything: the nodes are made as templates and entered in no
// list. Destroyed components and children are left out. References still point to the originals
// afterwards, since a target may be copied later than the component that refers to it; the caller
// remaps them once the map is complete.
vx::ObjectRef<SceneObject> SceneObjectRuntime::CloneTree(const SceneObject& source, ReferenceMap& map,
                                                         std::vector<vx::ObjectRef<Component>>& copies) {
    auto copy = Make(source._name, 0, true);
    copy->_tag = source._tag;
    copy->_layer = source._layer;
    copy->_activeSelf = source._activeSelf;
    copy->_transform.CopyLocalFrom(source._transform);
    map.Add(&source, copy.get());
    try {
        for (const auto& c : source._components) {
            if (c->IsDestroyed()) continue;
            vx::ObjectRef<Component> cc = c->Clone();
            if (!cc) throw vx::NotSupportedException("A component returned no copy.");
            ComponentRuntime::Attach(*copy, *cc, c->typeInfo());
            map.Add(c.get(), cc.get());
            copies.push_back(cc);
        }
        for (const auto& child : source._children) {
            if (child->IsDestroyed()) continue;
            auto childCopy = CloneTree(*child, map, copies);
            childCopy->_parent = copy.get();
            copy->_children.push_back(childCopy);
        }
    } catch (...) {
        // A partial copy would keep itself alive through its references. A failing child discards
        // its own part, then each level above discards what it had linked so far.
        Discard(*copy);
        throw;
    }
    return copy;
}

// Releases a tree that never entered a scene (breaks the object <-> component references).
void SceneObjectRuntime::Discard(SceneObject& root) {
    for (auto& child : root._children) {
        Discard(*child);
        child->_parent = nullptr;
    }
    root._children.clear();
    // The components were never activated, so they are only marked as destroyed and do not go
    // through ComponentRuntime::TearDown.
    for (auto& c : root._components) ComponentRuntime::MarkDestroyed(*c);
    root._components.clear();
    root.MarkDestroyed();
    root._torn = true;
}

namespace {

vx::ObjectRef<SceneObject> InstantiateImpl(const SceneObject& original, SceneObject* parent,
                                           const std::function<void(SceneObject&)>& place) {
    if (original.IsDestroyed()) throw vx::ArgumentException("The object to copy has been destroyed.", "original");
    if (parent && parent->IsDestroyed()) throw vx::ArgumentException("The parent has been destroyed.", "parent");
    ReferenceMap map;
    std::vector<vx::ObjectRef<Component>> copies;
    auto copy = SceneObjectRuntime::CloneTree(original, map, copies);
    copy->SetName(original.name() + "(Clone)");
    for (auto& c : copies) {
        // A component that fails to remap is logged and the others still get their turn, so the
        // copy is completed anyway.
        try {
            c->RemapReferences(map);
        } catch (...) {
            Debug::LogException(std::current_exception(), c.get());
        }
    }
    // The copies awake once the tree is placed.
    detail::ActivationBatch batch;
    SceneObjectRuntime::AttachTo(*copy, parent, parent ? parent->scene().handle() : detail::CreationTargetScene());
    if (place) place(*copy);
    return copy;
}

} // namespace

// With worldPositionStays the copy takes the original's world position and rotation. Otherwise it
// keeps the local values, which then apply relative to the new parent. The local scale is copied
// unchanged in both cases.
vx::ObjectRef<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
    if (worldPositionStays)
        return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
    return InstantiateImpl(original, parent, {});
}

vx::ObjectRef<SceneObject> Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                       SceneObject* parent) {
    return InstantiateImpl(original, parent, [=](SceneObject& copy) {
        copy.transform().SetPosition(position);
        copy.transform().SetRotation(rotation);
    });
}

} // namespace Engine
