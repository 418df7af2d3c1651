#pragma once
// The looks of the battle scene: the camera rig (the main camera with its controller and parallax,
// the background camera that sees the scenery in perspective, the effects camera and the veil), the
// gesture layer (InputManager) and the scenery the cameras show (clouds, mountains, hills, the two
// sides' habitats, the ground; the sky is the background camera's), copied from the stage's content
// when the scene is built, and the keeper of the last shots' trails. The simulation never reads any of it.

#include "base/types/ObjectRef.h"

namespace Engine {
class SceneObject;
}

namespace Vexlings::Game::Battlefield {

class BattlePresentation {
public:
    static constexpr const char* BUNDLE = "battlefield";
    static constexpr const char* PREFAB = "Assets/Vexlings/Battlefield/Presentation.prefab";

    BattlePresentation() = delete;
    // Adds the rig and the scenery to the scene being built. Content without them leaves the battle
    // without a camera, which it plays on without (logged as a warning).
    static vx::ObjectRef<Engine::SceneObject> Build();
};

} // namespace Vexlings::Game::Battlefield
