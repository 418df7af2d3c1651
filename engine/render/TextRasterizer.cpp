/*
 * Turns text into white glyph textures with SDL_ttf, caches them, and draws them tinted through
 * the software rasteriser. Draw works out the pixel size from the transform, looks the block up by
 * everything that shapes it, and has Build make it on a miss; Build gets its lines from
 * BreakLines. Layout and wrapping are done in device pixels, while placing the block in its
 * rectangle is done in local units. Colour and vertical alignment stay out of the cached block, so
 * changing them costs no new texture.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/core/math/Mathf.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TextDrawData.h"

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

// A string that can't be measured counts as 0 wide, so the wrapping code treats it as fitting.
int Measure(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length in bytes of the UTF-8 sequence starting with `lead`.
std::size_t CodepointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte or invalid lead counts as one byte, so callers stepping through a
    // string still move forward.
    return 1;
}

// Splits a word wider than the line into pieces that fit, at code point boundaries.
void BreakWord(TTF_Font* font, const std::string& word, float width, std::vector<std::string>& lines, std::string& current) {
    // `current` may already hold the start of the line, and the last piece stays in it so that the
    // next word can follow. With 10-pixel glyphs and a width of 50, "ab " followed by "abcdefg"
    // pushes "ab ab" and leaves "cdefg".
    std::size_t i = 0;
    while (i < word.size()) {
        std::size_t n = CodepointLength(static_cast<unsigned char>(word[i]));
        std::string candidate = current + word.substr(i, n);
        // The empty check puts at least one code point on each line, even when that glyph alone is
        // wider than the line.
        if (!current.empty() && Measure(font, candidate) > width) {
            lines.push_back(current);
            current = word.substr(i, n);
        } else {
            current = candidate;
        }
        i += n;
    }
}

// Fills lines greedily, word by word. With 10-pixel glyphs and a width of 50, "aa bb cc" becomes
// "aa bb" and "cc", because adding the third word would take 80.
void WrapParagraph(TTF_Font* font, const std::string& paragraph, float width, std::vector<std::string>& lines) {
    std::string current;
    std::size_t pos = 0;
    // The bound includes the end position, so an empty paragraph still runs once and yields one
    // empty line.
    while (pos <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', pos);
        if (space == std::string::npos) space = paragraph.size();
        std::string word = paragraph.substr(pos, space - pos);
        pos = space + 1;
        std::string candidate = current.empty() ? word : current + " " + word;
        if (Measure(font, candidate) <= width) {
            current = candidate;
        } else if (Measure(font, word) <= width) {
            lines.push_back(current);
            current = word;
        } else {
            if (!current.empty()) current += " ";
            BreakWord(font, word, width, lines, current);
        }
    }
    lines.push_back(current);
}

} // namespace

TextRasterizer::TextRasterizer(FontRegistry& fonts) : _fonts(fonts) {}
TextRasterizer::~TextRasterizer() = default;

std::vector<std::string> TextRasterizer::BreakLines(const TextDrawData& text, int pixelSize, float wrapWidth) {
    std::vector<std::string> lines;
    TTF_Font* font = _fonts.Open(text.font, IsBold(text.fontStyle), IsItalic(text.fontStyle), pixelSize);
    std::size_t start = 0;
    // A blank line keeps its place, and text ending in a newline gets a final empty line: "a\n"
    // gives "a" and "".
    while (start <= text.text.size()) {
        std::size_t end = text.text.find('\n', start);
        if (end == std::string::npos) end = text.text.size();
        std::string paragraph = text.text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        // Without a font, or with a wrap width of 0, each paragraph stays on one line.
        if (font && wrapWidth > 0.0f) WrapParagraph(font, paragraph, wrapWidth, lines);
        else lines.push_back(paragraph);
        start = end + 1;
    }
    return lines;
}

// Returns a block with a null texture when there is no font, no text or no line that fits; Draw
// tests for that. A negative `maxHeight` means no limit.
TextRasterizer::Block TextRasterizer::Build(const TextDrawData& text, int pixelSize, float wrapWidth, float maxHeight) {
    Block block;
    TTF_Font* font = _fonts.Open(text.font, IsBold(text.fontStyle), IsItalic(text.fontStyle), pixelSize);
    if (!font || text.text.empty()) return block;
    std::vector<std::string> lines = BreakLines(text, pixelSize, wrapWidth);
    float lineStep = static_cast<float>(TTF_FontLineSkip(font)) * text.lineSpacing;
    int faceHeight = TTF_FontHeight(font);
    if (maxHeight >= 0.0f) {
        // Truncation keeps only the lines that fit entirely.
        std::size_t fit = 0;
        while (fit < lines.size() && fit * lineStep + faceHeight <= maxHeight + 0.5f) ++fit;
        lines.resize(fit);
    }
    if (lines.empty()) return block;
    int width = 1;
    std::vector<int> widths;
    for (const std::string& line : lines) {
        widths.push_back(Measure(font, line));
        width = std::max(width, widths.back());
    }
    // Only the gaps between lines use the step; the last line needs its full face height. Three
    // lines at step 20 and face height 24 take 40 + 24 = 64.
    int height = std::max(1, static_cast<int>(std::ceil((lines.size() - 1) * lineStep)) + faceHeight);
    auto texture = vx::MakeObject<Texture2D>(width, height);
    texture->filterMode = FilterMode::Point;
    int alignColumn = static_cast<int>(text.alignment) % 3;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // Glyphs are rendered white so that the tint given at draw time sets the colour.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) continue;
        // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right.
        int x0 = alignColumn == 0 ? 0 : (alignColumn == 1 ? (width - widths[i]) / 2 : width - widths[i]);
        int top = static_cast<int>(std::lround(i * lineStep));
        SDL_LockSurface(rgba);
        for (int sy = 0; sy < rgba->h; ++sy) {
            int ty = height - 1 - (top + sy);  // textures keep the bottom row first
            if (ty < 0 || ty >= height) continue;
            // Rows are stepped by pitch, since SDL may pad them beyond four bytes per pixel.
            const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(sy) * rgba->pitch;
            Color32* dst = texture->data() + static_cast<std::size_t>(ty) * width;
            for (int sx = 0; sx < rgba->w; ++sx) {
                int tx = x0 + sx;
                if (tx < 0 || tx >= width) continue;
                std::uint8_t a = src[sx * 4 + 3];
                // Where tight line spacing makes lines overlap, the stronger coverage wins, so a
                // later line's transparent texels don't erase an earlier one.
                if (a > dst[tx].a) dst[tx] = Color32(255, 255, 255, a);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    block.texture = texture;
    block.width = static_cast<float>(width);
    block.height = static_cast<float>(height);
    return block;
}

void TextRasterizer::Draw(RenderTexture& target, const PixelBounds& clip, const Affine2D& localToPixel, const Rect& rect,
                          const TextDrawData& text, const UiMeshModification* modify) {
    if (text.text.empty() || text.fontSize <= 0 || text.color.a <= 0.0f) return;
    // The root of the determinant is the geometric mean of the two axis scales: 2 by 0.5 gives 1.
    // The absolute value lets mirrored text through, and a collapsed transform draws nothing.
    float pixelScale = std::sqrt(std::fabs(localToPixel.Determinant()));
    if (pixelScale <= 0.0f) return;
    int pixelSize = std::max(1, Mathf::RoundToInt(static_cast<float>(text.fontSize) * pixelScale));
    float wrapWidth = text.horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width * pixelScale : 0.0f;
    // This also keeps the floor below from reaching 0, which BreakLines would take as no wrapping.
    if (text.horizontalOverflow == HorizontalWrapMode::Wrap && wrapWidth < 1.0f) return;
    float maxHeight = text.verticalOverflow == VerticalWrapMode::Truncate ? rect.height * pixelScale : -1.0f;

    // Glyph runs measure in whole pixels, so only the whole part of the wrap width matters; keeping
    // it whole lets sub-pixel layout changes share one block.
    wrapWidth = std::floor(wrapWidth);
    // Floats are keyed by their bits, giving exact comparison. Only the alignment column is
    // included, because the row affects placement alone.
    BlockKey key{text.text,
                 text.font,
                 pixelSize,
                 static_cast<int>(text.fontStyle),
                 static_cast<int>(text.alignment) % 3,
                 std::bit_cast<std::uint32_t>(wrapWidth),
                 std::bit_cast<std::uint32_t>(maxHeight),
                 std::bit_cast<std::uint32_t>(text.lineSpacing)};
    auto it = _cache.find(key);
    if (it == _cache.end()) {
        // A full cache is dropped whole, before the new block goes in, so the reference taken
        // below stays valid.
        if (_cache.size() >= kMaxCachedBlocks) _cache.clear();
        it = _cache.emplace(std::move(key), Build(text, pixelSize, wrapWidth, maxHeight)).first;
    }
    const Block& block = it->second;
    // Failed builds are cached as well, so the same text isn't tried again on every draw.
    if (!block.texture) return;

    // Place the block in the rect by the alignment, in local units.
    float w = block.width / pixelScale, h = block.height / pixelScale;
    // Alignment values run row by row from the top, three columns each: 5 is column 2, row 1, the
    // middle right. Local y points up, so the top row hangs the block from yMax.
    int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    float x = column == 0 ? rect.xMin() : (column == 1 ? rect.center().x - w * 0.5f : rect.xMax() - w);
    float y = row == 0 ? rect.yMax() - h : (row == 1 ? rect.center().y - h * 0.5f : rect.yMin());
    if (modify && *modify) {
        // A grid about half a font size fine, so that a bend follows the text.
        UiMesh mesh;
        const float cell = std::max(static_cast<float>(text.fontSize) * 0.5f, 1.0f);
        // Text 200 units wide at font size 32 has cells of 16, so 12.5 rounds up to 13 columns.
        const int columns = std::clamp(static_cast<int>(std::ceil(w / cell)), 1, 256);
        const int rows = std::clamp(static_cast<int>(std::ceil(h / cell)), 1, 256);
        UiMeshPart& part = mesh.parts.emplace_back();
        part.texture = block.texture.get();
        part.bilinear = true;
        part.AddQuad(Rect(x, y, w, h), Rect(0.0f, 0.0f, block.width, block.height), text.color, columns, rows);
        (*modify)(mesh);
        CanvasPainter::PaintMesh(target, clip, localToPixel, mesh);
        return;
    }
    QuadDraw quad;
    // Read from right to left: the unit square is sized to the block, moved to its corner, then
    // taken to pixels.
    quad.unitToPixel = localToPixel * Affine2D::Translate({x, y}) * Affine2D::Scale({w, h});
    // Snap axis-aligned text to whole pixels so glyphs map texel for texel.
    if (quad.unitToPixel.b == 0.0f && quad.unitToPixel.c == 0.0f) {
        quad.unitToPixel.tx = std::round(quad.unitToPixel.tx);
        quad.unitToPixel.ty = std::round(quad.unitToPixel.ty);
    } else {
        // Rotated or sheared text can't line up with the pixel grid, so it is filtered instead.
        quad.bilinear = true;
    }
    quad.texture = block.texture.get();
    quad.texels = Rect(0.0f, 0.0f, block.width, block.height);
    quad.tint = text.color;
    SoftwareRasterizer::DrawQuad(target, clip, quad);
}

} // namespace Engine
