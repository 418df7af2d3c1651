#pragma once
// A UI graphic showing rich text (RichTextMarkup: colours, sizes, bold, inline sprites, links and
// named styles) in its object's rect less a margin: aligned, wrapped at the width or not, cut at the
// height or overflowing it. As a layout element it asks for the size of its text; it finds the link
// under a point.

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector4.h"
#include "engine/ui/RichTextDrawData.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Open to components that change only what it reports, such as a text that caps its preferred size.
class RichText : public ComponentBase<RichText>, public ILayoutElement {
public:
    const std::string& text() const { return _data.text; }
    void SetText(std::string value);
    // A font registry name; unknown names draw in the default font.
    const std::string& font() const { return _data.font; }
    void SetFont(std::string name);
    float fontSize() const { return _data.fontSize; }
    void SetFontSize(float value);
    FontStyle fontStyle() const { return _data.fontStyle; }
    void SetFontStyle(FontStyle value);
    Color color() const { return _data.color; }
    void SetColor(Color value) { _data.color = value; }
    TextAnchor alignment() const { return _data.alignment; }
    void SetAlignment(TextAnchor value) { _data.alignment = value; }
    bool enableWordWrapping() const { return _data.wordWrapping; }
    void SetEnableWordWrapping(bool value);
    TextOverflowMode overflowMode() const { return _data.overflow; }
    void SetOverflowMode(TextOverflowMode value) { _data.overflow = value; }
    // Left, top, right, bottom.
    Vector4 margin() const { return _data.margin; }
    void SetMargin(Vector4 value);
    float lineSpacing() const { return _data.lineSpacing; }
    void SetLineSpacing(float value);
    // Off: the markup shows as written.
    bool richText() const { return _data.richText; }
    void SetRichText(bool value);
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // None draws the colours as they are.
    const vx::ObjectRef<UiMaterial>& fontMaterial() const { return _fontMaterial; }
    void SetFontMaterial(vx::ObjectRef<UiMaterial> value) { _fontMaterial = std::move(value); }

    // The text as shown, without markup.
    std::string GetParsedText() const;
    // The size the text takes unwrapped (width) and wrapped at the current width (height),
    // margins included, in canvas units.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The size the text takes wrapped at `width` (0: unwrapped), margins included.
    Vector2 GetPreferredValues(float width) const;

    // The width of `plainText` in this text's font, size and style (no markup), in canvas units.
    float MeasurePlainWidth(std::string_view plainText) const;

    // The id of the link under a point of the rect's local space (origin at the pivot); empty when
    // no link is there.
    std::string FindLinkAtLocalPoint(Vector2 localPoint) const;

    // The component that moves this text's vertices before it is drawn (an IMeshModifier); none by
    // default: unlike images, texts ignore the modifiers of their object unless a derived text picks one.
    virtual Component* textMeshModifier() { return nullptr; }

    const RichTextDrawData& data() const { return _data; }
    // What the canvas draws, with the colour's alpha multiplied by `alpha` (the canvas groups above).
    RichTextDrawData ToDrawData(float alpha = 1.0f) const;

private:
    void SetLayoutDirty();

    RichTextDrawData _data;
    vx::ObjectRef<UiMaterial> _fontMaterial;
    bool _raycastTarget = true;
    // The last measures of the current content (unwrapped for the width, wrapped at the rect's width
    // for the height), so that layout passes over unchanged texts cost nothing.
    struct Measure {
        float wrap = 0.0f;
        Vector2 size;
    };
    mutable std::string _measuredKey;
    mutable std::array<Measure, 2> _measures;
    mutable std::size_t _measureCount = 0;
};

} // namespace Engine
