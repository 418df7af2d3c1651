#pragma once
// The rich-text markup of interface texts, read into runs of one look each. Tags: <b>, <i>, <u>,
// <color=#RRGGBB[AA]|#RGB|name>, <size=N|N%|+N|-N|Nem>, <small> (three quarters of the size),
// <sprite name=X> (also <sprite=X>), <link=id>, <style=Name> (the style sheet's markup), <br>,
// and <noparse>…</noparse>, inside which nothing is a tag. <line-height>, <voffset>, <font>,
// <material>, <sup>, <sub> and <align> are read and not drawn: their text keeps the surrounding look. Closing tags end the innermost
// opening of their kind. Anything else between "<" and ">" is shown as it is written.

#include "engine/core/math/Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct RichTextRun {
    enum class Kind : std::uint8_t { Text, Sprite, LineBreak };

    Kind kind = Kind::Text;
    // The text, or the sprite's name.
    std::string text;
    // In the text's own units.
    float size = 0.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // A colour the markup gave; runs without one take the text's colour.
    bool hasColor = false;
    Color color = Color::white();
    // The id of the link the run belongs to; empty outside links.
    std::string link;
};

class RichTextMarkup {
public:
    RichTextMarkup() = delete;

    // The runs of `text` for a text of size `baseSize`; without `richText` the whole text is one
    // run (line breaks still break).
    static std::vector<RichTextRun> Parse(std::string_view text, float baseSize, bool baseBold, bool baseItalic,
                                          bool richText = true);
    // The text shown, without the markup (sprites left out, line breaks as "\n").
    static std::string StripTags(std::string_view text);
    // `text` written so that the markup shows it exactly as given: nothing in it acts as a tag.
    // Texts from outside (player names, typed input) go through this before joining rich text.
    static std::string Escape(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name (black, blue, green, orange, purple,
    // red, white, yellow); false for anything else.
    static bool TryParseColor(std::string_view value, Color& color);
};

} // namespace Engine
