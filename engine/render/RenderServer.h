#pragma once
// The rendering service the scene tree calls: it knows cameras, sprite lists and canvases as plain
// data and nothing of scene objects. Every call names its target explicitly, so a screenshot (some
// layers through a temporary camera into a texture) never disturbs the frame being drawn.

#include "engine/render/SpriteInstance.h"

#include <span>
#include <vector>

namespace Engine {

class FontRegistry;
class RenderTexture;
struct CanvasDrawList;
struct OrthographicCamera;

struct RenderFrameData {
    // Drawn in increasing depth (ties in list order). A camera with a target texture draws into it,
    // the others into the frame's screen, whose size stands in for their screenWidth/screenHeight.
    std::vector<const OrthographicCamera*> cameras;
    const SpriteDrawList* sprites = nullptr;
    // Overlay canvases draw over everything by sorting layer and order; camera-space canvases with
    // their camera and world-space ones with every camera that sees their layer, sorted among the sprites.
    std::vector<const CanvasDrawList*> canvases;
};

class RenderServer {
public:
    virtual ~RenderServer() = default;

    virtual void RenderFrame(RenderTexture& screen, const RenderFrameData& frame) = 0;
    // One camera into `target` (its own target texture and screen size are ignored), with the
    // camera-space canvases that name this camera and the world-space canvases it sees.
    virtual void RenderToTexture(const OrthographicCamera& camera, const SpriteDrawList& sprites, RenderTexture& target,
                                 std::span<const CanvasDrawList* const> canvases = {}) = 0;
    // Overlay canvases only, onto `target`.
    virtual void RenderOverlays(RenderTexture& target, std::span<const CanvasDrawList* const> canvases) = 0;

    virtual FontRegistry& fonts() = 0;
};

} // namespace Engine
