// Instantiate: a deep copy of an object tree, its components copied and their references inside the
// tree pointed at the copies before the copies awake.

#include "engine/core/scene/SceneObject.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineState.h"

#include "base/errors/Exception.h"

#include <functional>
#include <vector>

namespace Engine {

// Copying runs in two stages. CloneTree recursively builds a tree outside every scene, recording
// each original and its copy in the map; InstantiateImpl then remaps the references, attaches the
// tree and sets its world placement if one was given. Remapping waits for the complete map, since
// a component may refer to an object or component that is cloned later. Both Instantiate overloads
// here end in InstantiateImpl, and CorrespondingComponent finds a given component's counterpart in
// a finished copy.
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
            ++SceneObject::s_hierarchyVersion;
            copy->_children.push_back(childCopy);
        }
    } catch (...) {
        // A failed child call has already discarded its own part and was not yet added to this
        // list, so each level releases just what it holds while the exception travels up.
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
        ++SceneObject::s_hierarchyVersion;
    }
    root._children.clear();
    // The components are only marked, not put through ComponentRuntime::TearDown, because a tree
    // dropped here has never awoken.
    for (auto& c : root._components) ComponentRuntime::MarkDestroyed(*c);
    root._components.clear();
    MarkDestroyed(root);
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
    // Only the top object is renamed: copying "Door" with a child "Handle" gives "Door(Clone)"
    // with a child "Handle".
    copy->SetName(original.name() + "(Clone)");
    for (auto& c : copies) {
        try {
            // A failure here is logged and the loop goes on, so one component's exception does not
            // stop the others from being remapped or the copy from being returned.
            c->RemapReferences(map);
        } catch (...) {
            Debug::LogException(std::current_exception(), c.get());
        }
    }
    // The copies awake once the tree is placed.
    detail::ActivationBatch batch;
    SceneObjectRuntime::AttachTo(*copy, parent, parent ? parent->scene().handle() : detail::CreationTargetScene());
    // Placement follows the attach because world values depend on the parent: under an unrotated,
    // unscaled parent at x = 10, a position of x = 12 means a local x of 2.
    if (place) place(*copy);
    return copy;
}

} // namespace

vx::ObjectRef<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
    // Only position and rotation are handed on; the scale remains the local one that CloneTree
    // copied.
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

namespace detail {

Component* CorrespondingComponent(const Component& original, const SceneObject& originalRoot, SceneObject& copyRoot) {
    std::vector<int> path;
    // Sibling indices are gathered from the component's object upwards and replayed in reverse:
    // for the third child of the root's first child the path holds 2, 0, and the descent takes
    // child 0, then child 2.
    for (const SceneObject* o = original.gameObjectPtr(); o && o != &originalRoot; o = o->parentPtr())
        path.push_back(o->GetSiblingIndex());
    SceneObject* node = &copyRoot;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (*it >= node->childCount()) return nullptr;
        node = node->children()[static_cast<std::size_t>(*it)].get();
    }
    // Counts only live components before the original, as CloneTree leaves destroyed ones out: in
    // a list of A, destroyed B and C, C has index 1 in the copy.
    int index = 0;
    for (const auto& c : original.gameObjectPtr()->components()) {
        if (c.get() == &original) break;
        if (!c->IsDestroyed()) ++index;
    }
    if (index >= static_cast<int>(node->components().size())) return nullptr;
    return node->components()[static_cast<std::size_t>(index)].get();
}

} // namespace detail

} // namespace Engine
