#pragma once
// The component on the root of a placed fortress: the side that owns it, its elements found by
// their element id, and the designer components linked to its blocks and joints while it is edited.

#include "base/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <map>

namespace Vexlings::Game::Designer {
class ManipulableElement;
}

namespace Vexlings::Game::Battlefield::Core {

class BuildingBlock;
class JointBlock;
class Opponent;

class Fortress : public Engine::ComponentBase<Fortress> {
public:
    vx::ObjectRef<Opponent> Owner;

    // Records the designer component of a block or joint (the last link of an element wins).
    void LinkWithManipulableElement(BuildingBlock* block, vx::ObjectRef<Designer::ManipulableElement> element);
    void LinkWithManipulableElement(JointBlock* joint, vx::ObjectRef<Designer::ManipulableElement> element);
    vx::ObjectRef<Designer::ManipulableElement> ManipulableElementOf(const BuildingBlock* block) const;
    vx::ObjectRef<Designer::ManipulableElement> ManipulableElementOf(const JointBlock* joint) const;

    // The block of that element id anywhere below the root, inactive ones included; none when no
    // block carries it.
    vx::ObjectRef<BuildingBlock> FindBlock(std::int32_t elementId) const;

    // Once destroyed: lets go of its owner and of the designer links.
    void ReleaseReferences() override;

private:
    std::map<const BuildingBlock*, vx::ObjectRef<Designer::ManipulableElement>> _blockElements;
    std::map<const JointBlock*, vx::ObjectRef<Designer::ManipulableElement>> _jointElements;
};

} // namespace Vexlings::Game::Battlefield::Core
