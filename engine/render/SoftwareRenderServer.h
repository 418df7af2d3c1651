#pragma once
// The render server over the engine's software rasteriser: pictures are drawn into RenderTextures in
// memory, so headless runs and CI take the same pictures as the windowed driver, which presents the
// screen texture through its window's SDL renderer.

#include "engine/render/RenderServer.h"

#include <memory>

namespace Engine {

class CanvasPainter;
class RichTextRasterizer;
class TextRasterizer;

class SoftwareRenderServer final : public RenderServer {
public:
    SoftwareRenderServer();
    ~SoftwareRenderServer() override;

    void RenderFrame(RenderTexture& screen, const RenderFrameData& frame) override;
    void RenderToTexture(const OrthographicCamera& camera, const SpriteDrawList& sprites, RenderTexture& target,
                         std::span<const CanvasDrawList* const> canvases = {}) override;
    void RenderOverlays(RenderTexture& target, std::span<const CanvasDrawList* const> canvases) override;
    FontRegistry& fonts() override { return *_fonts; }

private:
    // Draws `camera` (already resolved against `target`) with the sprites and the canvases it sees;
    // `identity` is the caller's camera, which camera-space canvases refer to.
    void DrawCamera(const OrthographicCamera& camera, const OrthographicCamera* identity, const SpriteDrawList* sprites,
                    std::span<const CanvasDrawList* const> canvases, RenderTexture& target);

    std::unique_ptr<FontRegistry> _fonts;
    std::unique_ptr<TextRasterizer> _text;
    std::unique_ptr<RichTextRasterizer> _richText;
    std::unique_ptr<CanvasPainter> _painter;
};

} // namespace Engine
