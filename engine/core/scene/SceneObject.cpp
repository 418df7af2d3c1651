/*
 * Maintains the tree of scene objects and derives from it which components are active. A parent's
 * child list, a scene's root list or the template list holds the references that keep an object in
 * place, while the link to the parent is a plain pointer. Create and SetParent both go through
 * AttachTo, which passes scene and template status down the subtree and then calls RefreshActive.
 * RefreshActive updates the flags first and notifies components afterwards. A change of parent
 * needs Detach before AttachTo, or the object would sit in two lists.
 */
#include "engine/core/scene/SceneObject.h"

#include "engine/core/EngineState.h"
#include "engine/core/LiveObjects.h"

#include "base/errors/Exception.h"

#include <algorithm>

namespace Engine {

using detail::GetWorld;

SceneObject::SceneObject(std::string name, int sceneHandle, bool isTemplate)
    : _name(std::move(name)), _isTemplate(isTemplate), _sceneHandle(sceneHandle) {
    // Paired with the decrement in the destructor, so the counter equals the number of objects in
    // existence, attached or not.
    ++detail::g_liveSceneObjects;
}

SceneObject::~SceneObject() { --detail::g_liveSceneObjects; }

vx::ObjectRef<SceneObject> SceneObjectRuntime::Make(std::string name, int sceneHandle, bool isTemplate) {
    return vx::ObjectRef<SceneObject>(new SceneObject(std::move(name), sceneHandle, isTemplate));
}

vx::ObjectRef<SceneObject> SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent && parent->_torn) throw vx::InvalidOperationException("The parent object has been destroyed.");
    // A parent's scene takes precedence, and CreationTargetScene is asked only for roots, since it
    // may create a scene as a side effect. Children of a template become template parts
    // themselves.
    int handle = parent ? parent->_sceneHandle : detail::CreationTargetScene();
    auto object = SceneObjectRuntime::Make(std::move(name), handle, parent ? parent->_isTemplate : false);
    SceneObjectRuntime::AttachTo(*object, parent, handle);
    return object;
}

// Scene handle 0 marks a template. Such objects stay inactive whatever their own flag says, so
// their components are not activated.
vx::ObjectRef<SceneObject> SceneObject::CreateTemplate(std::string name) {
    auto object = SceneObjectRuntime::Make(std::move(name), 0, true);
    SceneObjectRuntime::AttachTo(*object, nullptr, 0);
    return object;
}


// Recursion covers the whole subtree, keeping the rule that an object shares scene and template
// status with its parent.
void SceneObjectRuntime::SetTreeScene(SceneObject& root, int sceneHandle, bool isTemplate) {
    root._sceneHandle = sceneHandle;
    root._isTemplate = isTemplate;
    for (const auto& child : root._children) SetTreeScene(*child, sceneHandle, isTemplate);
}

void SceneObjectRuntime::Detach(SceneObject& object) {
    // The list entry erased below may be the last reference; without this one the object could be
    // destroyed while still in use.
    vx::ObjectRef<SceneObject> keep(&object);
    if (SceneObject* parent = object._parent) {
        auto& siblings = parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object._parent = nullptr;
        // Counts changes to parent links; taking a scene root or a template out of its list does
        // not raise it.
        ++SceneObject::s_hierarchyVersion;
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
        // Scene and template status must be settled before RefreshActive, which reads the template
        // flag to decide activity.
        SetTreeScene(object, parent->_sceneHandle, parent->_isTemplate);
        object._parent = parent;
        ++SceneObject::s_hierarchyVersion;
        parent->_children.push_back(ref);
    } else {
        SetTreeScene(object, sceneHandleIfRoot, sceneHandleIfRoot == 0);
        if (sceneHandleIfRoot == 0) GetWorld().templates.push_back(ref);
        else detail::AddRoot(sceneHandleIfRoot, ref);
    }
    // The world pose depends on the parent, so any cached one is out of date after the move.
    object._transform.MarkWorldDirty();
    RefreshActive(object);
}

void SceneObjectRuntime::RefreshActive(SceneObject& root) {
    // Components are collected first and notified after the walk, so their code sees finished
    // flags across the subtree. The references also keep them alive if one notification removes
    // another component.
    std::vector<vx::ObjectRef<Component>> on, off;
    struct Walker {
        std::vector<vx::ObjectRef<Component>>& on;
        std::vector<vx::ObjectRef<Component>>& off;
        void Walk(SceneObject& node, bool parentActive) {
            bool active = !node._isTemplate && !node._torn && node._activeSelf && parentActive;
            // An unchanged node ends the descent, because its children depend on it only through
            // this flag. Switching off an object under an inactive parent therefore costs one
            // comparison.
            if (active == node._activeInHierarchy) return;
            node._activeInHierarchy = active;
            for (const auto& c : node._components) (active ? on : off).push_back(c);
            for (const auto& child : node._children) Walk(*child, active);
        }
    } walker{on, off};
    // A root has no parent to hold it back, so it counts as having an active one.
    walker.Walk(root, root._parent ? root._parent->_activeInHierarchy : true);
    for (auto& c : off) ComponentRuntime::Deactivate(*c);
    if (!on.empty()) ComponentRuntime::ActivateAll(std::move(on));
}

// Under an inactive parent only the object's own flag changes; it takes effect once the parent
// becomes active.
void SceneObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    if (!_torn) SceneObjectRuntime::RefreshActive(*this);
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31) throw vx::ArgumentOutOfRangeException("layer", "A layer must be in the range 0 to 31.");
    _layer = value;
    // The physics reads an object's layer into its colliders.
    _transform.NoteForFollowers();
}

vx::ObjectRef<SceneObject> SceneObject::root() const {
    const SceneObject* o = this;
    while (o->_parent) o = o->_parent;
    return vx::ObjectRef<SceneObject>(const_cast<SceneObject*>(o));
}

// The object counts as its own descendant, which lets SetParent reject both self-parenting and
// cycles with one test. A null ancestor gives false.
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
    // The world pose is read while the old parent is still in place; after Detach it could no
    // longer be recovered.
    Vector3 position = _transform.position();
    Quaternion rotation = _transform.rotation();
    Vector3 scale = _transform.lossyScale();
    vx::ObjectRef<SceneObject> keep(this);
    // An object that becomes a root stays in its present scene, and a template stays a template.
    int handle = _isTemplate ? 0 : _sceneHandle;
    // Activation waits until the function ends, when the pose has been restored. Being declared
    // after keep, the batch ends first, so the object is still alive at that point.
    detail::ActivationBatch batch;
    SceneObjectRuntime::Detach(*this);
    SceneObjectRuntime::AttachTo(*this, newParent, handle);
    if (worldPositionStays) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        Vector3 parentScale = newParent ? newParent->_transform.lossyScale() : Vector3::one();
        // Local scale is world scale over parent scale: 6 under a parent of 2 gives 3. On an axis
        // where the parent's scale is 0 the world value is kept, avoiding a division by zero.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _transform.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                  divide(scale.z, parentScale.z)});
    }
}

vx::ObjectRef<SceneObject> SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw vx::ArgumentOutOfRangeException("index", "Child index out of bounds.");
    return _children[static_cast<std::size_t>(index)];
}

// Position among the parent's children or the scene's roots. Template roots, and objects not found
// in a list, report 0.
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
    // The target counts positions after removal: moving A in [A, B, C] to 2 leaves [B, C] and
    // inserts at the end, giving [B, C, A]. Negative or too large values also mean last.
    std::size_t target = index < 0 ? siblings->size() : std::min(static_cast<std::size_t>(index), siblings->size());
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(target), keep);
}

// Follows names separated by slashes, one level per step, and includes inactive children. Only the
// first child with a matching name is followed, without going back to try a namesake. An empty
// path returns the object itself.
vx::ObjectRef<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Leading, trailing and doubled slashes are skipped, so "Arm//Hand" equals "Arm/Hand".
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

// Visits parents before children. False means that the visitor asked to stop and ends the whole
// walk; a skipped inactive branch returns true, so its siblings are still visited.
bool SceneObject::VisitHierarchy(const std::function<bool(SceneObject&)>& visitor, bool includeInactive) {
    if (!includeInactive && !ActiveForLookup()) return true;
    vx::ObjectRef<SceneObject> keep(this);
    if (!visitor(*this)) return false;
    // A copy, because the visitor may add, move or destroy children during the walk.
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
    // Attaching comes first, so the component knows its object when it activates. On an inactive
    // object activation is left to a later RefreshActive.
    if (object.activeInHierarchy()) ComponentRuntime::ActivateAll({vx::ObjectRef<Component>(&component)});
}

} // namespace detail

} // namespace Engine
