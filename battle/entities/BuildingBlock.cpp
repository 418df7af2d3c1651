/*
 * Resolves which side a block belongs to, guards its id against reassignment and drops references
 * to destroyed objects.
 */
#include "battle/entities/BuildingBlock.h"

#include "battle/core/Opponent.h"
#include "battle/entities/Fortress.h"

#include "base/Exception.h"
#include "engine/core/ReferenceMap.h"

namespace Vexlings::Game::Battlefield::Core {

BuildingBlock::BuildingBlock() = default;
BuildingBlock::BuildingBlock(const BuildingBlock& other) = default;
BuildingBlock::~BuildingBlock() = default;

vx::ObjectRef<Opponent> BuildingBlock::Owner() const {
    // The block's own side wins while it is alive; the fortress is asked only when that side is
    // gone and the fortress still exists.
    if (OwnerSide.alive() || !Fortress.alive()) return OwnerSide;
    return Fortress->Owner;
}

void BuildingBlock::SetId(std::int32_t id) {
    // Only ids above 0 count as assigned: after SetId(5) a second call throws, even with 5 again.
    if (_elementId > 0) throw vx::InvalidOperationException("Id for this block is already assigned");
    _elementId = id;
}

void BuildingBlock::ReleaseReferences() {
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(OwnerSide);
    drop.Remap(Fortress);
}

} // namespace Vexlings::Game::Battlefield::Core
