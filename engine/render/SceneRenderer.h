#pragma once
// The scene tree's side of drawing: walks the loaded scenes, turns enabled cameras, sprite renderers
// and canvases into the render server's plain frame data, and asks the server to draw it. The data
// of the last walk stays available until the next one.

#include "engine/render/OrthographicCamera.h"
#include "engine/render/SpriteInstance.h"
#include "engine/ui/CanvasDrawList.h"

#include <cstddef>
#include <vector>

namespace Engine {

class Camera;
class Canvas;
class RenderServer;
class RenderTexture;
class SceneObject;

class SceneRenderer {
public:
    explicit SceneRenderer(RenderServer& server) : _server(server) {}
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The frame onto `screen`: every enabled camera in depth order with the sprites of active objects
    // on its culling mask and the camera-space and world-space canvases it sees, then the overlay
    // canvases by sorting layer and order. Cameras with a target texture draw into it instead.
    void RenderFrame(RenderTexture& screen);
    // Only `camera` (enabled or not) into `target`, with its culling mask and the canvases it sees;
    // its own target texture, the screen and every other camera are left alone.
    void RenderCamera(const Camera& camera, RenderTexture& target);

    // The last walk's data, in the order it was collected (hierarchy order).
    const std::vector<OrthographicCamera>& cameras() const { return _cameras; }
    const SpriteDrawList& sprites() const { return _sprites; }
    std::size_t canvasCount() const { return _canvasCount; }
    const CanvasDrawList& canvas(std::size_t index) const { return _canvases[index]; }
    // Forgets the last walk (its lists point at sprites that may go away).
    void Clear();

private:
    // Collects cameras (plus `extra` when it is not among the enabled ones), sprites and canvases.
    void Build(const Camera* extra);
    void CollectCanvas(Canvas& root);
    // `clip` (root-local, valid when `clipped`) is the intersection of the masks above the object.
    void VisitUi(const SceneObject& object, const Affine2D& toRoot, const Rect& rect, float alpha, std::size_t list,
                 bool clipped, const Rect& clip);
    std::size_t NewCanvasList();
    const OrthographicCamera* CameraData(const Camera* camera) const;

    RenderServer& _server;
    std::vector<OrthographicCamera> _cameras;
    std::vector<const Camera*> _cameraOwners;
    SpriteDrawList _sprites;
    // Kept between walks so that the item lists keep their capacity; the first _canvasCount are used.
    std::vector<CanvasDrawList> _canvases;
    std::size_t _canvasCount = 0;
    std::vector<const CanvasDrawList*> _canvasPointers;
};

} // namespace Engine
