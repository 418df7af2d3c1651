/*
 * Keeps an element's group link and its place in the scene tree in step, and counts pieces through
 * nested groups. Elements, groups and colliders are held as references that can die, so counting
 * skips dead ones and the ReleaseReferences overrides drop them.
 */
#include "designer/ManipulableElement.h"

#include "battle/entities/blocks/Fortress.h"
#include "designer/ManipulableGroup.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/Collider2DComponent.h"

namespace Vexlings::Game::Designer {

void ManipulableElement::SetDeprecated(bool value) { _deprecated = value; }

void ManipulableElement::CreateOverlappingDetectors() {
    // Clearing first lets the call be repeated after the colliders change without listing one
    // twice.
    _detectors.clear();
    for (const auto& collider : gameObjectPtr()->GetComponents<Engine::Collider2DComponent>())
        if (!collider->isTrigger()) _detectors.push_back(collider);
}

void ManipulableElement::SetContainingGroup(vx::ObjectRef<ManipulableGroup> group) {
    _group = std::move(group);
    Engine::SceneObject* parent = nullptr;
    if (_group.alive()) {
        parent = _group->gameObjectPtr();
    } else if (auto fortress = gameObjectPtr()->GetComponentInParent<Battlefield::Core::Fortress>(true)) {
        parent = fortress->gameObjectPtr();
    }
    // Skipped when the parent is already right, and when neither a live group nor a fortress is
    // found, which leaves the element where it is.
    if (parent && parent != gameObjectPtr()->parentPtr()) gameObjectPtr()->SetParent(parent, true);
}

void ManipulableElement::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_group);
    std::erase_if(_detectors, [](const auto& detector) { return !detector.alive(); });
}

void ManipulableGroup::SetChildren(std::vector<vx::ObjectRef<ManipulableElement>> elements) { _children = std::move(elements); }

int ManipulableGroup::AllChildCount() const {
    int count = 0;
    for (const auto& child : _children) {
        if (!child.alive()) continue;
        // A group of two blocks and a nested group of three counts 2 + 3 = 5.
        if (const auto* group = dynamic_cast<const ManipulableGroup*>(child.get())) count += group->AllChildCount();
        else ++count;
    }
    return count;
}

void ManipulableGroup::SetHighestId(std::int32_t groupId) {
    // With the next number at 6, group 3 leaves it at 6 and group 9 makes it 10.
    if (groupId + 1 > _nextGroupId) _nextGroupId = groupId + 1;
}

void ManipulableGroup::ReleaseReferences() {
    ManipulableElement::ReleaseReferences();
    std::erase_if(_children, [](const auto& child) { return !child.alive(); });
}

} // namespace Vexlings::Game::Designer
