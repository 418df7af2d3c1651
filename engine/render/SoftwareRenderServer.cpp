/*
 * Draws a frame's cameras, sprites and canvases into render textures on the CPU. DrawCamera does
 * the main work: it clears the viewport, gathers what the camera sees into one sorted list, draws
 * that back to front through SoftwareRasterizer and CanvasPainter, then applies the camera's
 * colour transform. RenderFrame runs it for the cameras by depth and puts the overlay canvases on
 * the screen last; RenderToTexture runs it for a single camera. Both pass a resized copy of the
 * camera together with the original's address, since canvases refer to their camera by pointer.
 */
#include "engine/render/SoftwareRenderServer.h"

#include "engine/render/CanvasPainter.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/OrthographicCamera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/RichTextRasterizer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasDrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// One thing to draw: either sprite or canvas is set, the other is null. Sharing a list lets
// canvases sort between sprites. The pointers are borrowed from the frame data, which must outlive
// the drawing.
struct DrawEntry {
    int sortingLayer;
    int sortingOrder;
    float z;
    const SpriteInstance* sprite;
    const CanvasDrawList* canvas;
    // Sprites: the quad in the world, worked out once for culling and drawing.
    Affine2D unitToWorld;
};

// Read from right to left: the unit square is sized to the sprite, moved to its local bounds, then
// scaled, rotated and placed. With local bounds from (-1, -1), a scale of 1, no rotation and
// position (5, 0), the corner (0, 0) ends at (4, -1). A flip negates the scale and so mirrors
// about the sprite's local origin, not the middle of its bounds.
Affine2D SpriteUnitToWorld(const SpriteInstance& s) {
    Rect local = s.sprite->localBounds();
    Vector2 scale{s.flipX ? -s.scale.x : s.scale.x, s.flipY ? -s.scale.y : s.scale.y};
    return Affine2D::TRS(s.position, s.rotation, scale) * Affine2D::Translate(local.position()) *
           Affine2D::Scale(local.size());
}

// Compares the quad's bounding box with the view. A rotated quad may pass although only its box
// touches; that costs time but never drops a visible sprite, as the rasterizer clips again.
bool QuadOverlaps(const Affine2D& unitToWorld, const Rect& view) {
    Vector2 c[4] = {unitToWorld.MultiplyPoint({0, 0}), unitToWorld.MultiplyPoint({1, 0}),
                    unitToWorld.MultiplyPoint({0, 1}), unitToWorld.MultiplyPoint({1, 1})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return x1 >= view.xMin() && x0 <= view.xMax() && y1 >= view.yMin() && y0 <= view.yMax();
}

// A picture shifted inside its sprite and wrapping round: up to four pieces, each an ordinary quad
// over its own part of the sprite showing its own part of the picture.
void DrawScrolled(RenderTexture& target, const PixelBounds& viewport, const QuadDraw& quad, Vector2 offset) {
    struct Piece {
        float from, to, texelsFrom;
    };
    const auto pieces = [](float shift, Piece out[2]) {
        // Only the fraction of the shift matters, and a negative one wraps: -0.25 acts as 0.75.
        const float o = shift - std::floor(shift);
        if (o == 0.0f) {
            out[0] = {0.0f, 1.0f, 0.0f};
            return 1;
        }
        // For a shift of 0.25 the first piece covers 0 to 0.75 and shows the picture from 0.25 on;
        // the second covers the remaining quarter and shows the picture from its start.
        out[0] = {0.0f, 1.0f - o, o};
        out[1] = {1.0f - o, 1.0f, 0.0f};
        return 2;
    };
    Piece xs[2], ys[2];
    const int nx = pieces(offset.x, xs), ny = pieces(offset.y, ys);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const float w = xs[i].to - xs[i].from, h = ys[j].to - ys[j].from;
            QuadDraw piece = quad;
            // Maps the piece's own unit square onto its part of the sprite, so flips and rotation
            // carry over from the whole quad.
            piece.unitToPixel = quad.unitToPixel * Affine2D::Translate({xs[i].from, ys[j].from}) * Affine2D::Scale({w, h});
            piece.texels = Rect(quad.texels.x + xs[i].texelsFrom * quad.texels.width, quad.texels.y + ys[j].texelsFrom * quad.texels.height,
                                w * quad.texels.width, h * quad.texels.height);
            SoftwareRasterizer::DrawQuad(target, viewport, piece);
        }
    }
}

// Layer, then order, then distance. Equal entries compare false both ways, which leaves their
// order to the stable sort.
bool SortsBefore(const DrawEntry& a, const DrawEntry& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.z > b.z;  // farther first
}

// A screen canvas has its origin in the middle of the rectangle and one scale factor for both
// axes, so its contents are not distorted.
Affine2D ScreenCanvasToPixel(const CanvasDrawList& canvas, const Rect& pixelRect) {
    float f = canvas.ScaleFactor(pixelRect.size());
    return Affine2D::Translate(pixelRect.center()) * Affine2D::Scale({f, f});
}

} // namespace

// The text rasterizers hold on to the font registry and the painter is built from both of them, so
// the members must be initialised in this order.
SoftwareRenderServer::SoftwareRenderServer()
    : _fonts(std::make_unique<FontRegistry>()),
      _text(std::make_unique<TextRasterizer>(*_fonts)),
      _richText(std::make_unique<RichTextRasterizer>(*_fonts)),
      _painter(std::make_unique<CanvasPainter>(*_text, *_richText)) {}

SoftwareRenderServer::~SoftwareRenderServer() = default;

// `camera` may be an adjusted copy; `identity` is the address that canvases compare their
// worldCamera with.
void SoftwareRenderServer::DrawCamera(const OrthographicCamera& camera, const OrthographicCamera* identity,
                                      const SpriteDrawList* sprites, std::span<const CanvasDrawList* const> canvases,
                                      RenderTexture& target) {
    PixelBounds viewport;
    camera.PixelBounds(viewport.x0, viewport.y0, viewport.x1, viewport.y1);
    viewport = viewport.Intersect(SoftwareRasterizer::Whole(target));
    if (viewport.IsEmpty()) return;
    // With other clear flags the target keeps its contents, so this camera draws over what is
    // already there.
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        SoftwareRasterizer::Fill(target, viewport, Color32(camera.backgroundColor));
    } else if (camera.clearFlags == CameraClearFlags::Skybox) {
        // One colour a row: the sky costs what a plain clear costs.
        const float rows = static_cast<float>(std::max(viewport.y1 - viewport.y0 - 1, 1));
        for (int y = viewport.y0; y < viewport.y1; ++y) {
            // The first row gets the background colour and the last the sky colour; in a viewport
            // of 101 rows, row 50 is halfway. The divisor is at least 1, so a single row is plain
            // background.
            const Color shade = Color::LerpUnclamped(camera.backgroundColor, camera.skyColor, static_cast<float>(y - viewport.y0) / rows);
            SoftwareRasterizer::Fill(target, PixelBounds{viewport.x0, y, viewport.x1, y + 1}, Color32(shade));
        }
    }

    const Rect view = camera.ViewBounds();
    std::vector<DrawEntry> entries;
    if (sprites) {
        entries.reserve(sprites->size());
        for (const SpriteInstance& s : *sprites) {
            if (!s.sprite || !s.sprite->texture().alive() || !camera.SeesLayer(s.layer) || !camera.InDepthRange(s.z))
                continue;
            if (s.color.a <= 0.0f) continue;
            Affine2D unitToWorld = SpriteUnitToWorld(s);
            // In perspective the visible area depends on distance, so the bounds are taken at the
            // sprite's own depth.
            if (!QuadOverlaps(unitToWorld, camera.orthographic ? view : camera.ViewBoundsAt(s.z))) continue;
            entries.push_back({s.sortingLayer, s.sortingOrder, s.z, &s, nullptr, unitToWorld});
        }
    }
    for (const CanvasDrawList* c : canvases) {
        if (!c || !camera.SeesLayer(c->layer)) continue;
        // A camera-space canvas is drawn only by the camera it names, and sorts as if it stood
        // planeDistance in front of that camera. Overlay canvases match neither case and are left
        // to RenderOverlays.
        if (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera && c->worldCamera == identity)
            entries.push_back({c->sortingLayer, c->sortingOrder, camera.position.z + c->planeDistance, nullptr, c, {}});
        else if (c->renderMode == RenderMode::WorldSpace && camera.InDepthRange(c->worldZ))
            entries.push_back({c->sortingLayer, c->sortingOrder, c->worldZ, nullptr, c, {}});
    }
    // Stable, so entries that tie keep the order they were collected in, with sprites before
    // canvases.
    std::stable_sort(entries.begin(), entries.end(), SortsBefore);

    const Affine2D worldToPixel = camera.WorldToPixel();
    // In perspective each picture is scaled by its own distance.
    const auto toPixel = [&](float z) { return camera.orthographic ? worldToPixel : camera.WorldToPixelAt(z); };
    for (const DrawEntry& e : entries) {
        if (e.sprite) {
            const SpriteInstance& s = *e.sprite;
            // Sprites whose texture is gone were dropped while collecting, so the pointer can be
            // used below.
            const Texture2D* texture = s.sprite->texture().get();
            QuadDraw quad;
            quad.unitToPixel = toPixel(s.z) * e.unitToWorld;
            quad.texture = texture;
            quad.texels = s.sprite->rect();
            quad.bilinear = texture->filterMode != FilterMode::Point;
            quad.tint = s.color;
            quad.hsv = s.hsv;
            quad.flash = s.flash;
            // Scrolling needs a texture set to repeat; otherwise the offset is ignored and the
            // sprite is drawn unshifted.
            if ((s.uvOffset.x != 0.0f || s.uvOffset.y != 0.0f) && texture->wrapMode == TextureWrapMode::Repeat)
                DrawScrolled(target, viewport, quad, s.uvOffset);
            else
                SoftwareRasterizer::DrawQuad(target, viewport, quad);
        } else if (e.canvas->renderMode == RenderMode::WorldSpace) {
            _painter->Paint(target, viewport, toPixel(e.canvas->worldZ) * e.canvas->worldTransform, *e.canvas);
        } else {
            _painter->Paint(target, viewport, ScreenCanvasToPixel(*e.canvas, camera.pixelRect()), *e.canvas);
        }
    }
    // Comes after the drawing because it works on finished pixels. It covers the whole viewport,
    // including what earlier cameras left there.
    if (camera.postProcessing) SoftwareRasterizer::TransformColors(target, viewport, camera.postProcess);
    target.MarkChanged();
}

void SoftwareRenderServer::RenderToTexture(const OrthographicCamera& camera, const SpriteDrawList& sprites,
                                           RenderTexture& target, std::span<const CanvasDrawList* const> canvases) {
    OrthographicCamera resolved = camera;
    // The copy drops its own target and takes the size of the given one, so its pixel rectangle
    // and projection follow `target`.
    resolved.targetTexture.reset();
    resolved.screenWidth = target.width();
    resolved.screenHeight = target.height();
    // The address of the caller's camera is passed, not that of the copy, or no camera-space
    // canvas would match.
    DrawCamera(resolved, &camera, &sprites, canvases, target);
}

void SoftwareRenderServer::RenderOverlays(RenderTexture& target, std::span<const CanvasDrawList* const> canvases) {
    std::vector<const CanvasDrawList*> overlays;
    for (const CanvasDrawList* c : canvases) {
        if (!c) continue;
        // A camera-space canvas without its camera behaves as an overlay.
        if (c->renderMode == RenderMode::ScreenSpaceOverlay ||
            (c->renderMode == RenderMode::ScreenSpaceCamera && !c->worldCamera))
            overlays.push_back(c);
    }
    // Overlays have no depth, so ties in layer and order keep the order of the list.
    std::stable_sort(overlays.begin(), overlays.end(), [](const CanvasDrawList* a, const CanvasDrawList* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    Rect whole(0.0f, 0.0f, static_cast<float>(target.width()), static_cast<float>(target.height()));
    for (const CanvasDrawList* c : overlays)
        _painter->Paint(target, SoftwareRasterizer::Whole(target), ScreenCanvasToPixel(*c, whole), *c);
    target.MarkChanged();
}

void SoftwareRenderServer::RenderFrame(RenderTexture& screen, const RenderFrameData& frame) {
    std::vector<const OrthographicCamera*> cameras;
    for (const OrthographicCamera* c : frame.cameras)
        if (c) cameras.push_back(c);
    // Lower depth is drawn first and higher depth over it; cameras of equal depth keep their given
    // order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const OrthographicCamera* a, const OrthographicCamera* b) { return a->depth < b->depth; });
    for (const OrthographicCamera* c : cameras) {
        // A camera with a live target texture draws there and keeps its own size settings; the
        // others share the screen and take its size.
        RenderTexture& target = c->targetTexture.alive() ? *c->targetTexture : screen;
        OrthographicCamera resolved = *c;
        if (!c->targetTexture.alive()) {
            resolved.targetTexture.reset();
            resolved.screenWidth = screen.width();
            resolved.screenHeight = screen.height();
        }
        DrawCamera(resolved, c, frame.sprites, frame.canvases, target);
    }
    // Overlays come after the cameras so that nothing covers them and no camera's colour transform
    // on the screen reaches them.
    RenderOverlays(screen, frame.canvases);
}

} // namespace Engine
