#include "battle/entities/Fortress.h"

#include "battle/core/Opponent.h"
#include "battle/entities/BuildingBlock.h"
#include "battle/entities/JointBlock.h"
#include "designer/ManipulableElement.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/SceneObject.h"

namespace Vexlings::Game::Battlefield::Core {

void Fortress::LinkWithManipulableElement(BuildingBlock* block, vx::ObjectRef<Designer::ManipulableElement> element) {
    _blockElements[block] = std::move(element);
}

void Fortress::LinkWithManipulableElement(JointBlock* joint, vx::ObjectRef<Designer::ManipulableElement> element) {
    _jointElements[joint] = std::move(element);
}

vx::ObjectRef<Designer::ManipulableElement> Fortress::ManipulableElementOf(const BuildingBlock* block) const {
    const auto found = _blockElements.find(block);
    return found != _blockElements.end() ? found->second : vx::ObjectRef<Designer::ManipulableElement>();
}

vx::ObjectRef<Designer::ManipulableElement> Fortress::ManipulableElementOf(const JointBlock* joint) const {
    const auto found = _jointElements.find(joint);
    return found != _jointElements.end() ? found->second : vx::ObjectRef<Designer::ManipulableElement>();
}

vx::ObjectRef<BuildingBlock> Fortress::FindBlock(std::int32_t elementId) const {
    const Engine::SceneObject* root = gameObjectPtr();
    if (!root || elementId <= 0) return {};
    for (const auto& block : root->GetComponentsInChildren<BuildingBlock>(true))
        if (block->ElementId() == elementId) return block;
    return {};
}

void Fortress::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(Owner);
    _blockElements.clear();
    _jointElements.clear();
}

} // namespace Vexlings::Game::Battlefield::Core
