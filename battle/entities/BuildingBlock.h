#pragma once
// A block of a built fortress on the battlefield, placed on the building grid; it stands for its
// Block record (found from the object's name) and belongs to the side whose fortress it is part of.

#include "battle/core/IPlayerControlled.h"
#include "battle/entities/VexlingEntityComponent.h"
#include "models/staticdata/Block.h"

#include "base/ObjectRef.h"
#include "engine/core/Vector2.h"

namespace Vexlings::Game::Battlefield::Core {

class Opponent;

class BuildingBlock : public Engine::ComponentBase<BuildingBlock, VexlingEntityComponent<Models::Block>>,
                      public IPlayerControlled {
public:
    // Where the block sits relative to its grid cell.
    Engine::Vector2 GridOffset;
    vx::ObjectRef<Opponent> OwnerSide;

    BuildingBlock();
    BuildingBlock(const BuildingBlock& other);
    ~BuildingBlock() override;

    vx::ObjectRef<Opponent> Owner() const override;
};

} // namespace Vexlings::Game::Battlefield::Core
