/*
 * Measures, hit-tests and hands out a marked-up text. Setters of values that can change the
 * measured size mark the layout for a rebuild; the layout then asks for preferred sizes, which
 * parse the markup, build a text layout and add the margins. Measures are kept under a key made of
 * the content, so a changed text or font setting invalidates them without any call from the
 * setters. Link lookup builds its layout afresh and places it in the rect by alignment.
 */
#include "engine/ui/RichText.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/RenderServer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichTextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/RichTextMarkup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }

// Laid out at one pixel per canvas unit.
RichTextLayout Layout(const RichTextDrawData& data, float wrapWidth) {
    auto runs = RichTextMarkup::Parse(data.text, data.fontSize, IsBold(data.fontStyle), IsItalic(data.fontStyle),
                                      data.richText);
    RichTextLayoutSettings settings;
    settings.font = data.font;
    // The anchors run row by row in threes, so the remainder is the column: MiddleRight is 5,
    // giving 2, the right column.
    settings.alignColumn = static_cast<int>(data.alignment) % 3;
    settings.wrapWidth = wrapWidth;
    settings.lineSpacing = data.lineSpacing;
    return RichTextLayout::Build(Renderer::server().fonts(), runs, settings);
}

} // namespace

void RichText::SetLayoutDirty() {
    // Does nothing for a component without an object or on a template.
    if (SceneObject* o = gameObjectPtr(); o && !o->isTemplate()) LayoutRebuilder::MarkLayoutForRebuild(*o);
}

void RichText::SetText(std::string value) {
    // An equal value returns early, so code may set the same text every frame without causing
    // rebuilds.
    if (value == _data.text) return;
    _data.text = std::move(value);
    SetLayoutDirty();
}

void RichText::SetFont(std::string name) {
    if (name == _data.font) return;
    _data.font = std::move(name);
    SetLayoutDirty();
}

void RichText::SetFontSize(float value) {
    if (value == _data.fontSize) return;
    _data.fontSize = value;
    SetLayoutDirty();
}

void RichText::SetFontStyle(FontStyle value) {
    if (value == _data.fontStyle) return;
    _data.fontStyle = value;
    SetLayoutDirty();
}

void RichText::SetEnableWordWrapping(bool value) {
    if (value == _data.wordWrapping) return;
    _data.wordWrapping = value;
    SetLayoutDirty();
}

void RichText::SetMargin(Vector4 value) {
    if (value == _data.margin) return;
    _data.margin = value;
    SetLayoutDirty();
}

void RichText::SetLineSpacing(float value) {
    if (value == _data.lineSpacing) return;
    _data.lineSpacing = value;
    SetLayoutDirty();
}

void RichText::SetRichText(bool value) {
    if (value == _data.richText) return;
    _data.richText = value;
    SetLayoutDirty();
}

std::string RichText::GetParsedText() const {
    return _data.richText ? RichTextMarkup::StripTags(_data.text) : _data.text;
}

Vector2 RichText::GetPreferredValues(float width) const {
    float horizontalMargin = _data.margin.x + _data.margin.z, verticalMargin = _data.margin.y + _data.margin.w;
    // Zero stands for unwrapped, so a rect narrower than its margins is held at 1 instead of
    // falling to 0. A width of 100.6 with margins of 10 on each side wraps at 80.
    float wrap = width > 0.0f && _data.wordWrapping ? std::floor(std::max(1.0f, width - horizontalMargin)) : 0.0f;
    std::string key = _data.text;
    // The separator keeps text "ab" with font "c" apart from text "a" with font "bc". Margins stay
    // out of the key because they are added after the lookup, and the wrap width is compared per
    // entry; a new setting that affects the layout has to be added here.
    key += '\x1f';
    key += _data.font;
    for (float v : {_data.fontSize, _data.lineSpacing, static_cast<float>(_data.fontStyle), _data.richText ? 1.0f : 0.0f}) {
        auto bits = std::bit_cast<std::uint32_t>(v);
        key.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    }
    if (key != _measuredKey) {
        _measuredKey = std::move(key);
        // Old entries stay in the array, but the count hides them from the search.
        _measureCount = 0;
    }
    Vector2 measured;
    bool found = false;
    for (std::size_t i = 0; i < _measureCount; ++i)
        if (_measures[i].wrap == wrap) {
            measured = _measures[i].size;
            found = true;
        }
    if (!found) {
        // Empty text is stored as a zero size without a layout, and the result is then the margins
        // alone.
        if (!_data.text.empty()) {
            RichTextLayout layout = Layout(_data, wrap);
            measured = {layout.width, layout.height};
        }
        // The newest measure goes first; the oldest drops out when both places are taken.
        _measures[1] = _measures[0];
        _measures[0] = {wrap, measured};
        _measureCount = std::min<std::size_t>(_measureCount + 1, _measures.size());
    }
    return {measured.x + horizontalMargin, measured.y + verticalMargin};
}

float RichText::preferredWidth() const { return GetPreferredValues(0.0f).x; }

float RichText::preferredHeight() const {
    SceneObject* o = gameObjectPtr();
    auto rt = o ? o->GetComponent<RectTransform>() : vx::ObjectRef<RectTransform>();
    // Without a rect transform the width is 0, so the height is that of the unwrapped text.
    float width = rt ? rt->rect().width : 0.0f;
    return GetPreferredValues(_data.wordWrapping ? width : 0.0f).y;
}

float RichText::MeasurePlainWidth(std::string_view plainText) const {
    if (plainText.empty()) return 0.0f;
    // Works on a copy with markup off, so tags count as ordinary characters. Neither reads nor
    // fills the kept measures: each call with text builds a layout, and margins are left out.
    RichTextDrawData plain = _data;
    plain.text = std::string(plainText);
    plain.richText = false;
    return Layout(plain, 0.0f).width;
}

std::string RichText::FindLinkAtLocalPoint(Vector2 localPoint) const {
    SceneObject* o = gameObjectPtr();
    auto rt = o ? o->GetComponent<RectTransform>() : vx::ObjectRef<RectTransform>();
    if (!rt || _data.text.empty()) return {};
    Rect rect = rt->rect();
    // The y axis points up here, so the bottom margin (w) raises yMin and the top margin (y)
    // lowers yMax.
    Rect inner = Rect::MinMaxRect(rect.xMin() + _data.margin.x, rect.yMin() + _data.margin.w,
                                  rect.xMax() - _data.margin.z, rect.yMax() - _data.margin.y);
    RichTextLayout layout = Layout(_data, _data.wordWrapping ? std::floor(inner.width) : 0.0f);
    if (layout.links.empty()) return {};
    // The block sits in the rect as the drawing places it.
    int column = static_cast<int>(_data.alignment) % 3, row = static_cast<int>(_data.alignment) / 3;
    // For an inner rect from 0 to 200 and a block 80 wide, the left edge is at 0, 60 or 120 for
    // the three columns.
    float x = column == 0 ? inner.xMin() : (column == 1 ? inner.center().x - layout.width * 0.5f : inner.xMax() - layout.width);
    float top = row == 0 ? inner.yMax() : (row == 1 ? inner.center().y + layout.height * 0.5f : inner.yMin() + layout.height);
    // Link rects are measured from the block's top left corner with y growing downwards, hence the
    // flipped difference: top 50 and point 30 give 20.
    Vector2 inBlock{localPoint.x - x, top - localPoint.y};
    for (const auto& link : layout.links)
        if (link.rect.Contains(inBlock)) return link.id;
    return {};
}

RichTextDrawData RichText::ToDrawData(float alpha) const {
    RichTextDrawData d = _data;
    // The material's tint multiplies the text's colour, while its HSV transform replaces the one
    // in the data. Without a live material both stay as stored.
    if (_fontMaterial.alive()) {
        d.color = d.color * _fontMaterial->tint;
        d.hsv = _fontMaterial->hsv;
    }
    // Changes only the copy, so a group's fade never builds up in the stored colour.
    d.color.a *= alpha;
    return d;
}

} // namespace Engine
