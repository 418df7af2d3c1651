/*
 * Keeps three lookups for a fortress: blocks to designer components, joints to designer
 * components, and element ids to scene objects. The designer maps are filled by linking and read
 * back by pointer, independently of the id map. Registration hands out or claims ids, which can be
 * resolved until the id cache is cleared; after that, registering and resolving just log an
 * exception. FindBlock bypasses that cache and walks the scene tree, so it still works after
 * clearing.
 */
#include "battle/entities/Fortress.h"

#include "battle/core/Opponent.h"
#include "battle/entities/BuildingBlock.h"
#include "battle/entities/JointBlock.h"
#include "designer/ManipulableElement.h"
#include "utils/exceptions/UnallowedOperationException.h"

#include "base/Format.h"
#include "engine/core/Debug.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

// The raw pointer is purely a key: it is not dereferenced here and does not keep the block alive.
void Fortress::LinkWithManipulableElement(BuildingBlock* block, vx::ObjectRef<Designer::ManipulableElement> element) {
    _blockElements[block] = std::move(element);
}

void Fortress::LinkWithManipulableElement(JointBlock* joint, vx::ObjectRef<Designer::ManipulableElement> element) {
    _jointElements[joint] = std::move(element);
}

vx::ObjectRef<Designer::ManipulableElement> Fortress::ManipulableElementOf(const BuildingBlock* block) const {
    // find leaves the map untouched for an unlinked block, which then gets an empty reference.
    const auto found = _blockElements.find(block);
    return found != _blockElements.end() ? found->second : vx::ObjectRef<Designer::ManipulableElement>();
}

vx::ObjectRef<Designer::ManipulableElement> Fortress::ManipulableElementOf(const JointBlock* joint) const {
    const auto found = _jointElements.find(joint);
    return found != _jointElements.end() ? found->second : vx::ObjectRef<Designer::ManipulableElement>();
}

vx::ObjectRef<BuildingBlock> Fortress::FindBlock(std::int32_t elementId) const {
    const Engine::SceneObject* root = gameObjectPtr();
    // A joint uses 0 for an end that is not linked, so ids below 1 are turned away before they
    // could match a block whose id is 0.
    if (!root || elementId <= 0) return {};
    // Searches the subtree on each call; if two blocks share the id, the first one met is
    // returned.
    for (const auto& block : root->GetComponentsInChildren<BuildingBlock>(true))
        if (block->ElementId() == elementId) return block;
    return {};
}

namespace {

constexpr const char* CACHE_CLEARED = "Unable to handle registered building elements: cache has already been cleared";

} // namespace

// Returns the id the element is registered under, which may differ from the one passed in, so
// callers need to keep the result. With the counter at 3, passing 0 gives 4; passing 9 then gives
// 9, and another 0 gives 10.
std::int32_t Fortress::RegisterBuildingElement(std::int32_t id, Engine::SceneObject* element) {
    if (_buildingElementsCleared) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(CACHE_CLEARED), this);
        return id;
    }
    if (id < 1) {
        id = ++_lastBuildingElementIdAssigned;
    } else if (id > _lastBuildingElementIdAssigned) {
        // Lifting the counter to a claimed id keeps it at or above the registered ids, so the next
        // number handed out is free.
        _lastBuildingElementIdAssigned = id;
    }
    const auto found = _buildingElements.find(id);
    if (found != _buildingElements.end()) {
        // Registering the same object again under its id changes nothing.
        if (found->second.get() == element) return id;
        // A destroyed holder still occupies its id, and its name can no longer be read.
        const std::string holder = found->second.alive() ? found->second->name() : std::string("a destroyed object");
        // Passing 0 takes the next number above the counter, so this recursion goes one level
        // deep. If id 5 is taken and the counter is at 7, the element becomes 8.
        const std::int32_t fresh = RegisterBuildingElement(0, element);
        Engine::Debug::LogWarning(vx::Format("Building element id {0} of '{1}' is already used by '{2}': registered as {3}", id,
                                             element ? element->name() : std::string(), holder, fresh),
                                  this);
        return fresh;
    }
    _buildingElements.emplace(id, vx::ObjectRef<Engine::SceneObject>(element));
    return id;
}

Engine::SceneObject* Fortress::GetBuildingElement(std::int32_t id) const {
    if (_buildingElementsCleared) {
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(CACHE_CLEARED), this);
        return nullptr;
    }
    const auto found = _buildingElements.find(id);
    // An entry whose object has been destroyed counts as not found, so callers must be ready for
    // null.
    if (found == _buildingElements.end() || !found->second.alive()) {
        Engine::Debug::LogWarning(vx::Format("No building element with id {0} in fortress '{1}'", id,
                                             gameObjectPtr() ? gameObjectPtr()->name() : std::string()), this);
        return nullptr;
    }
    return found->second.get();
}

void Fortress::ClearBuildingBlockCache() {
    _buildingElements.clear();
    // The flag tells a cleared cache from one that has nothing registered yet: later calls log the
    // exception instead of a missing-id warning.
    _buildingElementsCleared = true;
}

void Fortress::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(Owner);
    _buildingElements.clear();
    _blockElements.clear();
    _jointElements.clear();
}

} // namespace Vexlings::Game::Battlefield::Core
