#pragma once
// The stage of a battle or of the designer: its size (x the width the two fortresses share) and the
// height of the terrain line the fortresses stand on. Made with its defaults when the scene holds
// none.

#include "runtime/SingletonBehaviour.h"

#include "engine/core/Vector2.h"

namespace Vexlings::Game::Battlefield::Core {

class Stage : public Utils::SingletonBehaviour<Stage> {
public:
    Engine::Vector2 StageSize{40.0f, 25.0f};
    float TerrainHeight = 0.0f;
    // The ground beyond the stage's edges, which a vehicle entering from outside drives on; on
    // while such a vehicle is in play.
    bool IsExtendedTerrainEnabled = false;
};

} // namespace Vexlings::Game::Battlefield::Core
