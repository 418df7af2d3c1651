#pragma once
// What a rich text draws: its markup in a named font at a size, style and colour, inside its rect
// less the margins, aligned, wrapped at the width or overflowing it, cut at the height or not.

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/HsvTransform.h"
#include "engine/ui/TextDrawData.h"

#include <string>

namespace Engine {

enum class TextOverflowMode : int { Overflow = 0, Truncate = 1 };

struct RichTextDrawData {
    std::string text;
    std::string font;
    // In canvas units.
    float fontSize = 36.0f;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrapping = true;
    // Truncate drops the lines that don't fit the rect's height entirely.
    TextOverflowMode overflow = TextOverflowMode::Overflow;
    // Left, top, right, bottom: the rect less these is where the text goes.
    Vector4 margin;
    float lineSpacing = 1.0f;
    // Without it the markup shows as written.
    bool richText = true;
    // The font material's colour transform.
    HsvTransform hsv;
};

} // namespace Engine
