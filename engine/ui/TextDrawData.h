#pragma once
// What a UI text draws: plain text in a named font at a size and colour, aligned inside its rect,
// wrapped at the rect's width or overflowing it, and truncated at its height or overflowing it.

#include "engine/core/math/Color.h"

#include <string>

namespace Engine {

enum class TextAnchor : int {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};
enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

struct TextDrawData {
    std::string text;
    // Looked up in the font registry; unknown names use the default font.
    std::string font;
    // In canvas units.
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color{0.196078435f, 0.196078435f, 0.196078435f, 1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate drops the lines that don't fit the rect's height entirely.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
};

} // namespace Engine
