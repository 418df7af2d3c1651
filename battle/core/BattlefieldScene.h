#pragma once
// The battle scene built in code: the physics world, the ground the fortresses stand on, the
// stage's bounds (beyond either side and below the ground a body is out of the game) and the
// battle controller with its taunts manager.

#include "engine/core/Scene.h"

namespace Vexlings::Game::Battlefield::Core {

class BattlefieldScene {
public:
    static constexpr const char* NAME = "Battlefield";
    // Half the width of the stage: a body past it on either side is out.
    static constexpr float HALF_STAGE_WIDTH = 30.0f;
    // A body this far below the ground line is out.
    static constexpr float DEPTH_BELOW_GROUND = 10.0f;

    static void Build(Engine::Scene scene);
    // Registers Build under NAME with the scene manager.
    static void Register();
};

} // namespace Vexlings::Game::Battlefield::Core
