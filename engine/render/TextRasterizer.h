#pragma once
// Lays plain text out in a rect (line breaks, word wrapping, alignment, truncation) and draws it with
// SDL2_ttf faces from the font registry through the software rasteriser. Rendered blocks are cached
// per text, face, size and wrap width, so unchanged labels cost one quad per frame.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Rect.h"
#include "engine/render/Affine2D.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/ui/UiMesh.h"

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class FontRegistry;
class RenderTexture;
class Texture2D;
struct TextDrawData;

class TextRasterizer {
public:
    explicit TextRasterizer(FontRegistry& fonts);
    ~TextRasterizer();

    // Draws `text` inside `rect` (element-local units) mapped to target pixels by `localToPixel`; the
    // glyphs are rasterised at the pixel size this mapping gives the font size. With a mesh
    // modification (a distortion of the text's object) the block is drawn as a grid of quads whose
    // corners the modification moves.
    void Draw(RenderTexture& target, const PixelBounds& clip, const Affine2D& localToPixel, const Rect& rect,
              const TextDrawData& text, const UiMeshModification* modify = nullptr);

    // The lines the text breaks into at a pixel size and wrap width (<= 0: no wrapping).
    std::vector<std::string> BreakLines(const TextDrawData& text, int pixelSize, float wrapWidth);

    std::size_t cachedBlocks() const { return _cache.size(); }
    void ClearCache() { _cache.clear(); }

private:
    struct Block {
        vx::ObjectRef<Texture2D> texture;  // white glyphs in the alpha channel; null for empty text
        float width = 0.0f;
        float height = 0.0f;
    };
    // Everything a block depends on; the float settings compare by their bits.
    struct BlockKey {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int fontStyle = 0;
        int alignColumn = 0;
        std::uint32_t wrapWidth = 0;
        std::uint32_t maxHeight = 0;
        std::uint32_t lineSpacing = 0;
        auto operator<=>(const BlockKey&) const = default;
    };
    Block Build(const TextDrawData& text, int pixelSize, float wrapWidth, float maxHeight);

    FontRegistry& _fonts;
    std::map<BlockKey, Block> _cache;
};

} // namespace Engine
