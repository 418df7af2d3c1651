/*
 * Finds scene objects by name or path, moves them to new parents and sets layers on whole trees.
 * The name lookups share one matching test, exact or by substring. Re-parenting during a match
 * saves the pose of the 2D bodies, changes the parent and then writes the poses back by index, so
 * these three steps must keep their order. A null or destroyed object makes the lookups and
 * SetParent throw ArgumentNullException, while the clone-name removal and the recursive physical
 * layer change just return.
 */
#include "utils/extensions/HierarchyExtensions.h"
#include "runtime/InterfaceHooks.h"

#include "runtime/InterfaceHooks.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/SingletonBehaviour.h"
#include "utils/extensions/TransformExtensions.h"

#include "base/text/Format.h"
#include "base/types/TypeName.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Utils::ExtensionMethods {

using Engine::SceneObject;
using Exceptions::ElementNotFoundException;

namespace {

// Both forms are case-sensitive. A partial match accepts the name anywhere, so "Wall" finds
// "OuterWall2" and an empty name matches every object.
bool NameMatches(const SceneObject& object, std::string_view name, bool allowPartialmatch) {
    return allowPartialmatch ? object.name().find(name) != std::string::npos : object.name() == name;
}

void CollectChildren(const SceneObject& parent, std::string_view name, bool recursive, bool allowPartialmatch,
                     std::vector<SceneObjectRef>& out) {
    // Two separate passes put the matches of this level ahead of deeper ones: with children A
    // (holding an X) and X, the direct X is listed first.
    for (const auto& child : parent.children())
        if (child.alive() && NameMatches(*child, name, allowPartialmatch)) out.push_back(child);
    if (!recursive) return;
    for (const auto& child : parent.children())
        if (child.alive()) CollectChildren(*child, name, true, allowPartialmatch, out);
}

// Reading and writing poses both go through this call, because an index is all that ties a saved
// pose to its body.
std::vector<vx::ObjectRef<Engine::Rigidbody2D>> BodiesUnder(const SceneObject& object) {
    return object.GetComponentsInChildren<Engine::Rigidbody2D>(false);
}

} // namespace

SceneObjectRef GetChild(const SceneObject* parent, std::string_view name, bool recursive,
                        bool throwExceptionIfNotFound, bool allowPartialmatch) {
    if (vx::IsNullOrFakeNull(parent)) throw vx::ArgumentNullException("parent");
    if (name.empty()) throw vx::ArgumentNullException("name");
    std::string path;
    // Only the last step is split off here; the rest is resolved by the recursive call below. For
    // "A/B/C" this leaves "C" to seek and "A/B" as the path.
    const std::string sought = SplitAndGetLastPart(name, path, "/\\");
    SceneObjectRef resolved(const_cast<SceneObject*>(parent));
    // The first match for the path is final: if two children are named A and only the second holds
    // B, "A/B" is not found. With the throw flag set, a missing step throws from this inner call
    // and its message names that step.
    if (!path.empty()) resolved = GetChild(parent, path, recursive, throwExceptionIfNotFound, allowPartialmatch);
    if (resolved.alive()) {
        for (const auto& child : resolved->children())
            if (child.alive() && NameMatches(*child, sought, allowPartialmatch)) return child;
        if (recursive)
            for (const auto& child : resolved->children())
                if (child.alive())
                    if (auto found = GetChild(child.get(), sought, true, false, allowPartialmatch)) return found;
    }
    if (throwExceptionIfNotFound)
        throw ElementNotFoundException(vx::Format("No child object named \"{0}\" exists in the object \"{1}\"", sought,
                                                  resolved.alive() ? resolved->name()
                                                                   : std::string("- reference lost during path search-")));
    return {};
}

// Adds no alive check of its own, unlike the overloads that take a name.
std::vector<SceneObjectRef> GetChildren(const SceneObject* parent) {
    if (vx::IsNullOrFakeNull(parent)) throw vx::ArgumentNullException("parent");
    return parent->children();
}

std::vector<SceneObjectRef> GetChildren(const SceneObject* parent, std::string_view name, bool recursive,
                                        bool allowPartialmatch) {
    std::vector<SceneObjectRef> out;
    GetChildren(parent, name, recursive, allowPartialmatch, out);
    return out;
}

// The collection is not cleared, so several searches can gather into one list; an object found
// twice is then listed twice. The name is compared whole: slashes do not form a path here.
std::vector<SceneObjectRef>& GetChildren(const SceneObject* parent, std::string_view name, bool recursive,
                                         bool allowPartialmatch, std::vector<SceneObjectRef>& childrenCollection) {
    if (vx::IsNullOrFakeNull(parent)) throw vx::ArgumentNullException("parent");
    CollectChildren(*parent, name, recursive, allowPartialmatch, childrenCollection);
    return childrenCollection;
}

// `text` must not view `remainingPart`, which is overwritten before the last part is copied out.
// The separator itself is dropped: "A/" gives "A" as the remaining part and returns an empty
// string.
std::string SplitAndGetLastPart(std::string_view text, std::string& remainingPart, std::string_view separators) {
    const auto at = text.find_last_of(separators);
    if (at == std::string_view::npos) {
        remainingPart.clear();
        return std::string(text);
    }
    remainingPart = std::string(text.substr(0, at));
    return std::string(text.substr(at + 1));
}

std::string SplitAndGetLastPart(std::string_view text, std::string_view separators) {
    std::string ignored;
    return SplitAndGetLastPart(text, ignored, separators);
}

SceneObjectRef GetParent(const SceneObject* children) {
    if (vx::IsNullOrFakeNull(children)) throw vx::ArgumentNullException("children");
    return children->parent();
}

SceneObjectRef GetAncestor(const SceneObject* object, std::string_view name, bool throwExceptionIfNotFound,
                           bool allowPartialmatch) {
    if (vx::IsNullOrFakeNull(object)) throw vx::ArgumentNullException("object");
    // Follows the climb, so a failure names the topmost object reached rather than the one the
    // search started from. Without any parent the two are the same.
    const SceneObject* top = object;
    for (SceneObject* o = object->parentPtr(); o; o = o->parentPtr()) {
        if (NameMatches(*o, name, allowPartialmatch)) return SceneObjectRef(o);
        top = o;
    }
    if (throwExceptionIfNotFound)
        throw ElementNotFoundException(
            vx::Format("No parent object named \"{0}\" exists in the object \"{1}\"", name, top->name()));
    return {};
}

void SetParent(SceneObject* children, SceneObject* parent) {
    if (vx::IsNullOrFakeNull(children)) throw vx::ArgumentNullException("children");
    const bool isInterfaceElement = children->GetComponent<Engine::RectTransform>().has_value();
    SetParent(children, parent, !isInterfaceElement);
}

void SetParent(SceneObject* children, SceneObject* parent, bool worldPositionStays) {
    if (vx::IsNullOrFakeNull(children)) throw vx::ArgumentNullException("children");
    // Asked once, so that saving and restoring are either both done or both skipped.
    const bool inBattle = SimulationHooks::IsMatchInstanced();
    std::vector<Engine::Vector3> poses;
    if (inBattle) poses = GetRigidbodyStatus(children);
    // A destroyed parent is treated like none at all: the object is detached instead of the call
    // failing.
    children->SetParent(vx::IsNullOrFakeNull(parent) ? nullptr : parent, worldPositionStays);
    if (inBattle) SetRigidbodyStatus(children, poses);
}

std::vector<Engine::Vector3> GetRigidbodyStatus(const SceneObject* object) {
    if (vx::IsNullOrFakeNull(object)) throw vx::ArgumentNullException("object");
    std::vector<Engine::Vector3> status;
    for (const auto& body : BodiesUnder(*object)) {
        // The pose comes from the body, not from its transform; z carries the rotation.
        Engine::Vector2 p = body->position();
        status.emplace_back(p.x, p.y, body->rotation());
    }
    return status;
}

void SetRigidbodyStatus(const SceneObject* object, const std::vector<Engine::Vector3>& status) {
    if (vx::IsNullOrFakeNull(object)) throw vx::ArgumentNullException("object");
    const auto bodies = BodiesUnder(*object);
    // Surplus bodies or entries are ignored: with three bodies and two entries the third body
    // stays as it is.
    for (std::size_t i = 0; i < bodies.size() && i < status.size(); ++i) {
        Engine::Rigidbody2D& body = *bodies[i];
        const std::string& name = body.gameObjectPtr()->name();
        const Engine::Vector3& entry = status[i];
        MatchLogger::Log(vx::Format("BEFORE SET RIGIDBODY STATUS TO {0}\nX: {1:G9}, Y: {2:G9} | Rot: {3:G12} | New "
                                    "values: X: {4:G9}, Y: {5:G9}, Rot: {6:G12}",
                                    name, body.position().x, body.position().y, body.rotation(), entry.x, entry.y,
                                    entry.z));
        body.SetPosition({entry.x, entry.y});
        SetRotationSAFE(&body, entry.z);
        // Reads the body again instead of repeating the entry, so the log shows the values the
        // body really holds after the two writes.
        MatchLogger::Log(vx::Format("AFTER SET RIGIDBODY STATUS TO {0}\nX: {1:G9}, Y: {2:G9} | Rot: {3:G12}", name,
                                    body.position().x, body.position().y, body.rotation()));
    }
}

namespace Detail {

// Defined here rather than in the templates that call it, which keeps the text formatting out of
// the header.
void ThrowNoComponent(const std::type_info& type, const SceneObject& object) {
    throw ElementNotFoundException(
        vx::Format("No component of type '{0}' was found in the object ({1})", vx::ShortTypeName(type), object.name()));
}

void ThrowSeveralComponents(const std::type_info& type, const SceneObject& object) {
    throw ElementNotFoundException(vx::Format("Several components of type '{0}' are attached to the object ({1})",
                                              vx::ShortTypeName(type), object.name()));
}

} // namespace Detail

void RemoveCloneFromName(SceneObject* object) {
    if (vx::IsNullOrFakeNull(object)) return;
    static constexpr std::string_view kClone = "(Clone)";
    std::string name = object->name();
    // Searches again from the start after each removal, so "Wall(Clone)(Clone)" becomes "Wall",
    // and a marker that only forms once another is cut out goes too.
    for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
    object->SetName(std::move(name));
}

void SetPhysicalLayerRecursively(SceneObject* obj, int layer, bool ignoreOverlayEffects,
                                 bool applyToNestedDamageableEntities, std::optional<int> onlyIfItMatchesLayer) {
    // Returning here, before the children are visited, is what excludes the whole subtree. The
    // sensor marker may stand anywhere in the name.
    if (vx::IsNullOrFakeNull(obj) || obj->name().find("[area sensor]") != std::string::npos || obj->CompareTag(LOOKS_ONLY_TAG)) return;
    if (onlyIfItMatchesLayer && obj->layer() != *onlyIfItMatchesLayer) return;
    const int overlay = static_cast<int>(Layers::LightIndependentEffects);
    if (!(ignoreOverlayEffects && obj->layer() == overlay)) {
        // Layers up to 9 are set without a log line. The line is written before the change because
        // it also prints the old layer.
        if (layer > 9)
            MatchLogger::Log(vx::Format("Changing layer to {0} from {1} to {2}", obj->name(),
                                        ToString(static_cast<Layers>(obj->layer())), ToString(static_cast<Layers>(layer))));
        obj->SetLayer(layer);
    }
    const auto children = obj->children();
    for (const auto& child : children) {
        if (!child.alive()) continue;
        // Only children are tested, so an entity that is itself the starting object still gets the
        // layer.
        if (applyToNestedDamageableEntities || !SimulationHooks::TakesDamage(child.get()))
            SetPhysicalLayerRecursively(child.get(), layer, ignoreOverlayEffects, applyToNestedDamageableEntities,
                                        onlyIfItMatchesLayer);
    }
}

void SetPhysicalLayerRecursively(SceneObject* obj, Layers layer, bool ignoreOverlayEffects,
                                 bool applyToNestedDamageableEntities, std::optional<Layers> onlyIfItMatchesLayer) {
    std::optional<int> only;
    // The cast to int makes the call below pick the int overload instead of this one again.
    if (onlyIfItMatchesLayer) only = static_cast<int>(*onlyIfItMatchesLayer);
    SetPhysicalLayerRecursively(obj, static_cast<int>(layer), ignoreOverlayEffects, applyToNestedDamageableEntities,
                                only);
}

void SetLayer(SceneObject* object, Layers layer, bool applyToChildren) {
    // Stricter than SetPhysicalLayerRecursively, which ignores an absent object; it also changes
    // the subtree without exceptions for names, tags or entities.
    if (vx::IsNullOrFakeNull(object)) throw vx::ArgumentNullException("object");
    object->SetLayer(static_cast<int>(layer));
    if (!applyToChildren) return;
    for (const auto& child : object->children())
        if (child.alive()) SetLayer(child.get(), layer, true);
}

int GetBitmask(Layers layer) {
    // The remainder keeps the shift below 32, since a shift by the full width is undefined in C++.
    // Layer 3 gives 8; the unsigned 1 lets layer 31 reach the top bit.
    return static_cast<int>(1u << (static_cast<unsigned>(static_cast<int>(layer)) % 32u));
}

// Every bit but the layer's own: for layer 3 this is ~8, which is -9 as an int.
int GetExclusionBitmask(Layers layer) { return ~GetBitmask(layer); }

} // namespace Vexlings::Game::Utils::ExtensionMethods
