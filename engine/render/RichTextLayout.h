#pragma once
// Lays rich text out: the markup's runs measured with the font registry's faces, broken into lines
// at spaces (a word longer than the line at code points), placed by the alignment. Positions are
// in pixels of the block, from its top-left corner, y downwards; the block is as wide as its
// widest line. The same layout serves drawing (at the target's pixel size) and measuring (at one
// pixel per canvas unit).

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/ui/TextDrawData.h"
#include "engine/ui/text/RichTextMarkup.h"

#include <string>
#include <vector>

namespace Engine {

class FontRegistry;
class Sprite;

struct RichTextLayoutSettings {
    std::string font;
    // Pixels per text unit.
    float pixelScale = 1.0f;
    // Column of the alignment: 0 left, 1 centre, 2 right.
    int alignColumn = 0;
    // Pixels; 0 or less: no wrapping.
    float wrapWidth = 0.0f;
    // Pixels; negative: no limit (else lines that don't fit entirely are dropped).
    float maxHeight = -1.0f;
    float lineSpacing = 1.0f;
};

struct RichTextLayout {
    struct Glyphs {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        bool italic = false;
        bool hasColor = false;
        Color color;
        // The top-left corner of the face's full height (ascent above the baseline).
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    struct SpritePlacement {
        const Sprite* sprite = nullptr;
        Rect rect;
    };
    struct LinkArea {
        std::string id;
        Rect rect;
    };

    std::vector<Glyphs> glyphs;
    std::vector<SpritePlacement> sprites;
    std::vector<LinkArea> links;
    float width = 0.0f;
    float height = 0.0f;
    int lineCount = 0;

    static RichTextLayout Build(FontRegistry& fonts, const std::vector<RichTextRun>& runs,
                                const RichTextLayoutSettings& settings);
};

} // namespace Engine
