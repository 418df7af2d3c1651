#pragma once
// A block of a built fortress on the battlefield, placed on the building grid.

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Vexlings::Game::Battlefield::Core {

class BuildingBlock : public Engine::ComponentBase<BuildingBlock> {
public:
    // Where the block sits relative to its grid cell.
    Engine::Vector2 GridOffset;
};

} // namespace Vexlings::Game::Battlefield::Core
