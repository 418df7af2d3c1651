#pragma once
// Draws rich text: the markup laid out (RichTextLayout) at the pixel size the target mapping gives
// the font, rendered with SDL2_ttf into two textures per block (glyphs in the text's colour, as
// white to be tinted, and glyphs with colours of their own) plus the inline sprites. Blocks are
// cached per text and settings, so unchanged labels cost a few quads per frame, also while their
// colour animates.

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
class Sprite;
class Texture2D;
struct RichTextDrawData;

class RichTextRasterizer {
public:
    explicit RichTextRasterizer(FontRegistry& fonts) : _fonts(fonts) {}

    // With a modification the text is drawn as a mesh (its glyph blocks cut into cells about half a
    // character wide, and its inline sprites) that the modification may move first.
    void Draw(RenderTexture& target, const PixelBounds& clip, const Affine2D& localToPixel, const Rect& rect,
              const RichTextDrawData& text, const UiMeshModification* modify = nullptr);

    std::size_t cachedBlocks() const { return _cache.size(); }

private:
    struct Block {
        vx::ObjectRef<Texture2D> plain;
        vx::ObjectRef<Texture2D> colored;
        std::vector<std::pair<vx::ObjectRef<Sprite>, Rect>> sprites;
        float width = 0.0f;
        float height = 0.0f;
    };
    struct BlockKey {
        std::string text;
        std::string font;
        std::uint32_t fontSize = 0;
        std::uint32_t pixelScale = 0;
        int fontStyle = 0;
        int alignColumn = 0;
        std::uint32_t wrapWidth = 0;
        std::uint32_t maxHeight = 0;
        std::uint32_t lineSpacing = 0;
        bool richText = true;
        auto operator<=>(const BlockKey&) const = default;
    };
    Block Build(const RichTextDrawData& text, float pixelScale, float wrapWidth, float maxHeight);

    FontRegistry& _fonts;
    std::map<BlockKey, Block> _cache;
};

} // namespace Engine
