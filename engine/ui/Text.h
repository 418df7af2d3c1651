#pragma once
// A UI graphic showing plain text in its object's rect: a named font at a size, style and colour,
// aligned, wrapped at the rect's width or overflowing it, truncated at its height or overflowing it.
// As a layout element it asks for the size of its text.

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/TextDrawData.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <array>
#include <cstddef>
#include <string>

namespace Engine {

class Text final : public ComponentBase<Text>, public ILayoutElement {
public:
    const std::string& text() const { return _data.text; }
    void SetText(std::string value);
    // A font registry name; unknown names draw in the default font.
    const std::string& font() const { return _data.font; }
    void SetFont(std::string name) { _data.font = std::move(name); }
    int fontSize() const { return _data.fontSize; }
    void SetFontSize(int value) { _data.fontSize = value; }
    FontStyle fontStyle() const { return _data.fontStyle; }
    void SetFontStyle(FontStyle value) { _data.fontStyle = value; }
    Color color() const { return _data.color; }
    void SetColor(Color value) { _data.color = value; }
    TextAnchor alignment() const { return _data.alignment; }
    void SetAlignment(TextAnchor value) { _data.alignment = value; }
    HorizontalWrapMode horizontalOverflow() const { return _data.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode value) { _data.horizontalOverflow = value; }
    VerticalWrapMode verticalOverflow() const { return _data.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode value) { _data.verticalOverflow = value; }
    float lineSpacing() const { return _data.lineSpacing; }
    void SetLineSpacing(float value) { _data.lineSpacing = value; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    float preferredWidth() const override;
    float preferredHeight() const override;

    const TextDrawData& data() const { return _data; }
    // What the canvas draws, with the colour's alpha multiplied by `alpha` (the canvas groups above).
    TextDrawData ToDrawData(float alpha = 1.0f) const;

private:
    // Unwrapped at (0, 0), wrapped at the rect's width otherwise.
    Vector2 Measure(float width) const;

    TextDrawData _data;
    bool _raycastTarget = true;
    // The last measures of the current content (unwrapped for the width, wrapped at the rect's width
    // for the height), so that layout passes over unchanged texts cost nothing.
    struct MeasureEntry {
        float wrap = 0.0f;
        Vector2 size;
    };
    mutable std::string _measuredKey;
    mutable std::array<MeasureEntry, 2> _measures;
    mutable std::size_t _measureCount = 0;
};

} // namespace Engine
