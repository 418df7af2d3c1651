#pragma once
// The battle scene built in code: the physics world, a static ground the fortresses stand on and the
// battle controller, registered with the engine under the scene's name. The battle controller
// creates the sides and fortresses itself from the current match set-up. Bounds beyond either side
// of the stage and below the ground put the bodies that reach them out of the game, and the
// controller's object carries the taunts manager, with the taunts' texts, colours and sounds of the
// stage's content. High over the stage, an area notes the animals
// sent flying. The cameras and the scenery come from the stage's content (BattlePresentation).

namespace Vexlings::Game::Battlefield::Core {

class BattlefieldScene {
public:
    // Half the width of the stage: a body past it on either side is out.
    static constexpr float HALF_STAGE_WIDTH = 30.0f;
    // A body this far below the ground line is out.
    static constexpr float DEPTH_BELOW_GROUND = 10.0f;
    // An animal that flies this high over the ground line earns the other side a taunt.
    static constexpr float FLYING_HEIGHT = 22.0f;
    // The battle's bundle, with the templates of the stage and of the taunts manager's values.
    static constexpr const char* BATTLEFIELD_BUNDLE = "battlefield";
    static constexpr const char* TAUNTS_PREFAB = "Assets/Vexlings/Battlefield/Taunts.prefab";
    static constexpr const char* STAGE_PREFAB = "Assets/Vexlings/Battlefield/Stage.prefab";

    BattlefieldScene() = delete;
    // Registers the builder of the "Battlefield" scene (again, harmlessly).
    static void Register();
};

} // namespace Vexlings::Game::Battlefield::Core
