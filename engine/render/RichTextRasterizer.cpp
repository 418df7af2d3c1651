/*
 * Turns one rich text element into quads on a render target. Draw works out the pixel scale, wrap
 * width and height limit from the target mapping, looks the result up in the cache and calls Build
 * on a miss. Build parses and lays out the markup, then Blit writes each glyph run into the
 * block's plain or coloured texture. Draw then places the finished block inside the margins,
 * either as plain quads or, with a mesh modification, as a mesh. Tint, hue settings and vertical
 * alignment are applied at that last stage, so changing them reuses the same block.
 */
#include "engine/render/RichTextRasterizer.h"

#include "engine/render/CanvasPainter.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RichTextLayout.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RichTextDrawData.h"
#include "engine/ui/text/RichTextMarkup.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine {
namespace {

constexpr std::size_t kMaxCachedBlocks = 512;

bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }

// Renders one string into `texture` at (x, y) (block pixels, y down), in `color` (white for the
// text's own colour).
void Blit(TTF_Font* font, const std::string& text, Color color, float x, float y, Texture2D& texture) {
    // A missing font, an empty string or a failed SDL call just leaves this run out; the rest of
    // the block is still drawn.
    if (!font || text.empty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    // RGBA32 puts the bytes in R, G, B, A order on every platform, which is why the alpha below is
    // read at offset 3 of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    int width = texture.width(), height = texture.height();
    int x0 = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
    Color32 tint = color;
    SDL_LockSurface(rgba);
    for (int sy = 0; sy < rgba->h; ++sy) {
        // With a height of 20 and a top of 3, the first glyph row lands in texture row 16.
        int ty = height - 1 - (top + sy); // textures keep the bottom row first
        if (ty < 0 || ty >= height) continue;
        // Rows are stepped by pitch, not by width times four, because SDL may pad them.
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(sy) * rgba->pitch;
        Color32* dst = texture.data() + static_cast<std::size_t>(ty) * width;
        for (int sx = 0; sx < rgba->w; ++sx) {
            int tx = x0 + sx;
            if (tx < 0 || tx >= width) continue;
            // The glyph is rendered in white, so only its coverage matters; the colour comes from
            // the tint. Coverage 128 with a tint alpha of 128 gives 64.
            auto a = static_cast<std::uint8_t>(src[sx * 4 + 3] * tint.a / 255);
            // The stronger alpha wins, so the transparent box of one run can't erase the edge of a
            // neighbour it overlaps.
            if (a > dst[tx].a) dst[tx] = Color32(tint.r, tint.g, tint.b, a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

} // namespace

// Lays the text out in whole-block pixels and renders it. Returns a block of zero width when the
// layout is empty, which Draw takes as nothing to paint.
RichTextRasterizer::Block RichTextRasterizer::Build(const RichTextDrawData& text, float pixelScale, float wrapWidth,
                                                    float maxHeight) {
    Block block;
    auto runs = RichTextMarkup::Parse(text.text, text.fontSize, IsBold(text.fontStyle), IsItalic(text.fontStyle),
                                      text.richText);
    RichTextLayoutSettings settings;
    settings.font = text.font;
    settings.pixelScale = pixelScale;
    settings.alignColumn = static_cast<int>(text.alignment) % 3;
    settings.wrapWidth = wrapWidth;
    settings.maxHeight = maxHeight;
    settings.lineSpacing = text.lineSpacing;
    RichTextLayout layout = RichTextLayout::Build(_fonts, runs, settings);
    if (layout.width <= 0.0f || layout.height <= 0.0f) return block;
    // Rounded up so that a fractional last column or row keeps its glyph pixels: a layout 41.2
    // wide gets a texture of 42.
    int width = std::max(1, static_cast<int>(std::ceil(layout.width)));
    int height = std::max(1, static_cast<int>(std::ceil(layout.height)));
    for (const auto& g : layout.glyphs) {
        // Each texture is created with the first run that needs it, so a block without coloured
        // runs keeps a null one and costs no second quad.
        vx::ObjectRef<Texture2D>& texture = g.hasColor ? block.colored : block.plain;
        if (!texture) {
            texture = vx::MakeObject<Texture2D>(width, height);
            texture->filterMode = FilterMode::Point;
        }
        // Runs without a colour of their own are written in white and take the text's colour when
        // drawn.
        Blit(_fonts.Open(text.font, g.bold, g.italic, g.pixelSize), g.text, g.hasColor ? g.color : Color::white(), g.x,
             g.y, *texture);
    }
    for (const auto& s : layout.sprites) block.sprites.emplace_back(vx::ObjectRef<Sprite>(const_cast<Sprite*>(s.sprite)), s.rect);
    block.width = static_cast<float>(width);
    block.height = static_cast<float>(height);
    return block;
}

// Paints the text inside rect, whose y axis points up, while the positions inside a block run
// downwards and are flipped here.
void RichTextRasterizer::Draw(RenderTexture& target, const PixelBounds& clip, const Affine2D& localToPixel,
                              const Rect& rect, const RichTextDrawData& text, const UiMeshModification* modify) {
    if (text.text.empty() || text.fontSize <= 0.0f || text.color.a <= 0.0f) return;
    // The square root of the area scale gives one font scale whatever the rotation: a mapping that
    // doubles both axes has determinant 4 and scale 2.
    float pixelScale = std::sqrt(std::fabs(localToPixel.Determinant()));
    if (pixelScale <= 0.0f) return;
    // The margin holds left, top, right and bottom in x, y, z and w.
    Rect inner = Rect::MinMaxRect(rect.xMin() + text.margin.x, rect.yMin() + text.margin.w, rect.xMax() - text.margin.z,
                                  rect.yMax() - text.margin.y);
    float wrapWidth = text.wordWrapping ? std::floor(inner.width * pixelScale) : 0.0f;
    // The layout reads a width of 0 as no wrapping, so an area narrower than one pixel must stop
    // here instead of producing one long line.
    if (text.wordWrapping && wrapWidth < 1.0f) return;
    float maxHeight = text.overflow == TextOverflowMode::Truncate ? inner.height * pixelScale : -1.0f;

    // Everything that affects the rendered pixels or the line breaks has to be part of this key,
    // or a stale block would be shown. Floats are stored as their bits, which gives the map an
    // exact ordering. Only the alignment's column counts here; its row merely moves the finished
    // block.
    BlockKey key{text.text,
                 text.font,
                 std::bit_cast<std::uint32_t>(text.fontSize),
                 std::bit_cast<std::uint32_t>(pixelScale),
                 static_cast<int>(text.fontStyle),
                 static_cast<int>(text.alignment) % 3,
                 std::bit_cast<std::uint32_t>(wrapWidth),
                 std::bit_cast<std::uint32_t>(maxHeight),
                 std::bit_cast<std::uint32_t>(text.lineSpacing),
                 text.richText};
    auto it = _cache.find(key);
    if (it == _cache.end()) {
        // Emptying happens before the insertion, so the reference taken below stays valid for the
        // rest of this call.
        if (_cache.size() >= kMaxCachedBlocks) _cache.clear();
        it = _cache.emplace(std::move(key), Build(text, pixelScale, wrapWidth, maxHeight)).first;
    }
    const Block& block = it->second;
    // Empty results are cached too, so such text isn't laid out again on each draw.
    if (block.width <= 0.0f) return;

    float w = block.width / pixelScale, h = block.height / pixelScale;
    // Alignments count row by row in threes: value 5 gives column 2 and row 1, which is right and
    // middle.
    int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    float x = column == 0 ? inner.xMin() : (column == 1 ? inner.center().x - w * 0.5f : inner.xMax() - w);
    float y = row == 0 ? inner.yMax() - h : (row == 1 ? inner.center().y - h * 0.5f : inner.yMin());
    if (modify && *modify) {
        UiMesh mesh;
        const Rect local(x, y, w, h), texels(0.0f, 0.0f, block.width, block.height);
        // A font size of 20 gives cells of 10 units, so a block 100 wide is cut into 10 columns.
        // The limits keep at least one cell and at most 256 per axis.
        const float cell = std::max(text.fontSize * 0.5f, 1.0f);
        const int columns = std::clamp(static_cast<int>(std::ceil(w / cell)), 1, 256);
        const int rows = std::clamp(static_cast<int>(std::ceil(h / cell)), 1, 256);
        auto addBlock = [&](const Texture2D* texture, Color tint) {
            if (!texture) return;
            UiMeshPart& part = mesh.parts.emplace_back();
            part.texture = texture;
            part.bilinear = true;
            part.hsv = text.hsv;
            part.AddQuad(local, texels, tint, columns, rows);
        };
        addBlock(block.plain.get(), text.color);
        // Coloured glyphs and sprites keep their own colours and follow only the text's alpha.
        addBlock(block.colored.get(), Color(1.0f, 1.0f, 1.0f, text.color.a));
        for (const auto& [sprite, area] : block.sprites) {
            // A cached block can outlive its sprites or their textures, so both are checked at
            // each draw.
            if (!sprite.alive() || !sprite->texture().alive()) continue;
            UiMeshPart& part = mesh.parts.emplace_back();
            part.texture = sprite->texture().get();
            part.bilinear = true;
            part.hsv = text.hsv;
            // Flips the sprite's position: in a block 40 pixels high, a sprite at y 5 with height
            // 10 has its lower edge 25 pixels above the block's bottom.
            part.AddQuad(Rect(x + area.x / pixelScale, y + (block.height - area.y - area.height) / pixelScale,
                              area.width / pixelScale, area.height / pixelScale),
                         sprite->rect(), Color(1.0f, 1.0f, 1.0f, text.color.a));
        }
        (*modify)(mesh);
        CanvasPainter::PaintMesh(target, clip, localToPixel, mesh);
        return;
    }
    // Maps the unit square to the block's rectangle and on to target pixels.
    Affine2D blockToPixel = localToPixel * Affine2D::Translate({x, y}) * Affine2D::Scale({w, h});
    bool axisAligned = blockToPixel.b == 0.0f && blockToPixel.c == 0.0f;
    if (axisAligned) {
        // Whole pixels, so glyphs map texel for texel.
        blockToPixel.tx = std::round(blockToPixel.tx);
        blockToPixel.ty = std::round(blockToPixel.ty);
    }
    auto drawTexture = [&](const Texture2D* texture, Color tint) {
        if (!texture) return;
        QuadDraw quad;
        quad.unitToPixel = blockToPixel;
        // Point sampling suits the whole-pixel case; a rotated or skewed block needs filtering.
        quad.bilinear = !axisAligned;
        quad.texture = texture;
        quad.texels = Rect(0.0f, 0.0f, block.width, block.height);
        quad.tint = tint;
        quad.hsv = text.hsv;
        SoftwareRasterizer::DrawQuad(target, clip, quad);
    };
    drawTexture(block.plain.get(), text.color);
    drawTexture(block.colored.get(), Color(1.0f, 1.0f, 1.0f, text.color.a));
    for (const auto& [sprite, area] : block.sprites) {
        if (!sprite.alive() || !sprite->texture().alive()) continue;
        QuadDraw quad;
        float sx = x + area.x / pixelScale;
        float sy = y + (block.height - area.y - area.height) / pixelScale;
        quad.unitToPixel = localToPixel * Affine2D::Translate({sx, sy}) *
                           Affine2D::Scale({area.width / pixelScale, area.height / pixelScale});
        quad.texture = sprite->texture().get();
        quad.texels = sprite->rect();
        quad.bilinear = true;
        quad.tint = Color(1.0f, 1.0f, 1.0f, text.color.a);
        quad.hsv = text.hsv;
        SoftwareRasterizer::DrawQuad(target, clip, quad);
    }
}

} // namespace Engine
