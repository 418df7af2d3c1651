#pragma once
// Puts the scene on a screen every frame: once attached, it draws the loaded scenes at the frame
// loop's render hook into a screen texture of Screen size (which a test reads back, and the windowed
// driver presents). Detached again when the engine shuts down.

#include "base/types/ObjectRef.h"

#include <functional>

namespace Engine {

class Camera;
class RenderServer;
class RenderTexture;
class SceneRenderer;

class Renderer {
public:
    // Called after each frame is drawn, with the screen texture (the windowed driver shows it).
    using Presenter = std::function<void(const RenderTexture& screen)>;

    // Starts drawing at every frame's render hook; attaching again replaces the presenter.
    static void Attach(Presenter present = {});
    static void Detach();
    static bool isAttached();
    // The screen of the last frame drawn (bottom row first); null before the first attach.
    static vx::ObjectRef<RenderTexture> screenTexture();
    // Draws a frame now, outside the loop's hook (the screen is made when missing).
    static void RenderNow();

    static RenderServer& server();
    static SceneRenderer& sceneRenderer();
};

// A screenshot through one camera: only its culling mask into `target`, with the canvases it sees;
// neither its own target texture, the screen nor any other camera or object changes.
void RenderCameraToTexture(const Camera& camera, RenderTexture& target);

} // namespace Engine
