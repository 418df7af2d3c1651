/*
 * Serves callers from one file-wide reference and asks the engine for the main camera again only
 * once that reference is dead.
 */
#include "utils/graphics/MainCamera.h"

#include "engine/render/Camera.h"

namespace Vexlings::Game::Utils {

namespace {
vx::ObjectRef<Engine::Camera> g_mainCamera;
} // namespace

vx::ObjectRef<Engine::Camera> MainCamera::Get() {
    if (!g_mainCamera.alive()) g_mainCamera = Engine::Camera::main();
    return g_mainCamera.alive() ? g_mainCamera : vx::ObjectRef<Engine::Camera>();
}

} // namespace Vexlings::Game::Utils
