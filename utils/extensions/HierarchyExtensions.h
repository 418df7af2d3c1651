#pragma once
// The scene-object family of the program-wide helpers: children and ancestors by name or path,
// re-parenting that never disturbs a running battle's bodies, strict or lenient component lookups,
// handing an entity's custom behaviours to the physics world, and layers of whole object trees.
// Main thread only.

#include "runtime/exceptions/ElementNotFoundException.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "base/types/ObjectRef.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Vexlings::Game::Utils::ExtensionMethods {

using SceneObjectRef = vx::ObjectRef<Engine::SceneObject>;

// A child by name, or by a path "A/B/C" (slash or backslash) resolved step by step with the same
// flags. Direct children are tried before, with `recursive`, a depth-first search of their
// subtrees. Not found: ElementNotFoundException with throwExceptionIfNotFound, else none.
SceneObjectRef GetChild(const Engine::SceneObject* parent, std::string_view name, bool recursive = false,
                        bool throwExceptionIfNotFound = true, bool allowPartialmatch = false);
std::vector<SceneObjectRef> GetChildren(const Engine::SceneObject* parent);
// The matching direct children in order, then (with `recursive`) those of each child's subtree.
std::vector<SceneObjectRef> GetChildren(const Engine::SceneObject* parent, std::string_view name,
                                        bool recursive = false, bool allowPartialmatch = false);
// The same, appended to `childrenCollection`, which is returned.
std::vector<SceneObjectRef>& GetChildren(const Engine::SceneObject* parent, std::string_view name, bool recursive,
                                         bool allowPartialmatch, std::vector<SceneObjectRef>& childrenCollection);

// The text after the last of the separator characters (all of it when there is none); the text
// before it goes to `remainingPart`.
std::string SplitAndGetLastPart(std::string_view text, std::string& remainingPart, std::string_view separators);
std::string SplitAndGetLastPart(std::string_view text, std::string_view separators);

SceneObjectRef GetParent(const Engine::SceneObject* children);
// The nearest ancestor whose name matches (the object itself is not tried).
SceneObjectRef GetAncestor(const Engine::SceneObject* object, std::string_view name,
                           bool throwExceptionIfNotFound = true, bool allowPartialmatch = false);

// Keeps the world placement, except for an interface element, which keeps its local one.
void SetParent(Engine::SceneObject* children, Engine::SceneObject* parent);
// While a battle controller exists every 2D body under the object keeps its position and
// (truncated to two decimals) its rotation, whatever the re-parenting does to the transforms.
void SetParent(Engine::SceneObject* children, Engine::SceneObject* parent, bool worldPositionStays);

// (x, y, rotation) of every 2D body on the object and its active descendants, depth first.
std::vector<Engine::Vector3> GetRigidbodyStatus(const Engine::SceneObject* object);
// Writes the poses back, the i-th body from the i-th entry, with two match-log lines per body.
void SetRigidbodyStatus(const Engine::SceneObject* object, const std::vector<Engine::Vector3>& status);

namespace Detail {
[[noreturn]] void ThrowNoComponent(const std::type_info& type, const Engine::SceneObject& object);
[[noreturn]] void ThrowSeveralComponents(const std::type_info& type, const Engine::SceneObject& object);
} // namespace Detail

// The first T on the object or its descendants (inactive ones with includeInactive); with the throw
// flag exactly one is required.
template <class T>
vx::ObjectRef<T> GetComponentInChildren(const Engine::SceneObject* object, bool includeInactive,
                                        bool throwExceptionIfNotOrMultipleFound) {
    if (!object) throw vx::ArgumentNullException("object");
    if (!throwExceptionIfNotOrMultipleFound) return object->GetComponentInChildren<T>(includeInactive);
    auto all = object->GetComponentsInChildren<T>(includeInactive);
    if (all.empty()) Detail::ThrowNoComponent(typeid(T), *object);
    if (all.size() > 1) Detail::ThrowSeveralComponents(typeid(T), *object);
    return all.front();
}

// The first T on the object or, failing that, on its nearest ancestor.
template <class T>
vx::ObjectRef<T> GetComponentInParent(const Engine::SceneObject* object, bool includeInactive,
                                      bool throwExceptionIfNotFound = false) {
    if (!object) throw vx::ArgumentNullException("object");
    auto found = object->GetComponentInParent<T>(includeInactive);
    if (!found && throwExceptionIfNotFound) Detail::ThrowNoComponent(typeid(T), *object);
    return found;
}

template <class T>
vx::ObjectRef<T> GetOrCreateComponent(Engine::SceneObject* object) {
    if (!object) throw vx::ArgumentNullException("object");
    if (auto found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
}

// The damageable entity (TEntity) that owns the body.
template <class TEntity>
vx::ObjectRef<TEntity> GetMainObject(const Engine::Rigidbody2D* body, bool throwExceptionIfNotOrMultipleFound = false) {
    if (!body) throw vx::ArgumentNullException("body");
    return GetComponentInParent<TEntity>(body->gameObjectPtr(), true, throwExceptionIfNotOrMultipleFound);
}

// True for null and for a destroyed engine object.
inline bool IsNullOrFakeNull(const vx::Object* elementToCheck) { return vx::IsNullOrFakeNull(elementToCheck); }
template <class T>
bool IsNullOrFakeNull(const vx::ObjectRef<T>& elementToCheck) {
    return vx::IsNullOrFakeNull(elementToCheck);
}

// Removes every "(Clone)" from the name; nothing for an absent object.
void RemoveCloneFromName(Engine::SceneObject* object);

// Tag of the parts that are looks alone (an animal's eyes): no collider, no body, and kept out of
// the physical layers and of the match log, which must not change with how a fighter looks.
inline constexpr const char* LOOKS_ONLY_TAG = "LooksOnly";

// Sets the layer of the object and its subtree, except: objects named "[area sensor]" or tagged
// LOOKS_ONLY_TAG and their subtrees, objects (and subtrees) not on onlyIfItMatchesLayer when given, objects on
// LightIndependentEffects with ignoreOverlayEffects (their children are still visited), and, without
// applyToNestedDamageableEntities, children that are damageable entities of their own.
void SetPhysicalLayerRecursively(Engine::SceneObject* obj, int layer, bool ignoreOverlayEffects = true,
                                 bool applyToNestedDamageableEntities = true,
                                 std::optional<int> onlyIfItMatchesLayer = std::nullopt);
void SetPhysicalLayerRecursively(Engine::SceneObject* obj, Layers layer, bool ignoreOverlayEffects = true,
                                 bool applyToNestedDamageableEntities = true,
                                 std::optional<Layers> onlyIfItMatchesLayer = std::nullopt);
// The object's layer and, with applyToChildren, every descendant's; no log.
void SetLayer(Engine::SceneObject* object, Layers layer, bool applyToChildren);
int GetBitmask(Layers layer);
int GetExclusionBitmask(Layers layer);

} // namespace Vexlings::Game::Utils::ExtensionMethods
