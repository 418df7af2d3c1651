#include "battle/entities/BuildingBlock.h"

#include "battle/core/Opponent.h"

namespace Vexlings::Game::Battlefield::Core {

BuildingBlock::BuildingBlock() = default;
BuildingBlock::BuildingBlock(const BuildingBlock& other) = default;
BuildingBlock::~BuildingBlock() = default;

vx::ObjectRef<Opponent> BuildingBlock::Owner() const { return OwnerSide; }

} // namespace Vexlings::Game::Battlefield::Core
