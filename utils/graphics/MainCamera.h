#pragma once
// The scene's main camera, kept once found and looked up again once it no longer exists: the
// camera the screen-space helpers (touches, screenshots, canvas geometry) and the resource manager
// work with.

#include "base/types/ObjectRef.h"

namespace Engine {
class Camera;
}

namespace Vexlings::Game::Utils {

class MainCamera {
public:
    MainCamera() = delete;
    // The camera; none when the scene has no main camera.
    static vx::ObjectRef<Engine::Camera> Get();
};

} // namespace Vexlings::Game::Utils
