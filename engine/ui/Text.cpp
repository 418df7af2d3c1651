/*
 * Measures plain text for the layout and hands out its draw data. Both preferred sizes go through
 * one measuring method, which looks for a kept result before it builds a layout; the key holds the
 * content and font settings, so changing one of them drops the old results at the next measure.
 */
#include "engine/ui/Text.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/RenderServer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichTextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Engine {

void Text::SetText(std::string value) {
    if (value == _data.text) return;
    _data.text = std::move(value);
    // The text's size is what it asks its layout for.
    if (SceneObject* o = gameObjectPtr(); o && !o->isTemplate()) LayoutRebuilder::MarkLayoutForRebuild(*o);
}

Vector2 Text::Measure(float width) const {
    // Leaves before the key is touched, so measures of the previous text survive a spell of empty
    // text.
    if (_data.text.empty()) return Vector2::zero();
    // A width of 120.7 wraps at 120, so small changes below a whole unit find the same entry; zero
    // means unwrapped.
    float wrap = width > 0.0f ? std::floor(width) : 0.0f;
    std::string key = _data.text;
    key += '\x1f';
    key += _data.font;
    // The raw bits of the numbers go into the key, which avoids formatting them and tells apart
    // values that would print alike.
    for (float v : {static_cast<float>(_data.fontSize), _data.lineSpacing, static_cast<float>(_data.fontStyle)}) {
        auto bits = std::bit_cast<std::uint32_t>(v);
        key.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    }
    if (key != _measuredKey) {
        _measuredKey = std::move(key);
        _measureCount = 0;
    }
    for (std::size_t i = 0; i < _measureCount; ++i)
        if (_measures[i].wrap == wrap) return _measures[i].size;
    bool bold = _data.fontStyle == FontStyle::Bold || _data.fontStyle == FontStyle::BoldAndItalic;
    bool italic = _data.fontStyle == FontStyle::Italic || _data.fontStyle == FontStyle::BoldAndItalic;
    // The final false turns markup off: tags in the text are measured as the characters they are.
    auto runs = RichTextMarkup::Parse(_data.text, static_cast<float>(_data.fontSize), bold, italic, false);
    RichTextLayoutSettings settings;
    settings.font = _data.font;
    settings.wrapWidth = wrap;
    settings.lineSpacing = _data.lineSpacing;
    RichTextLayout layout = RichTextLayout::Build(Renderer::server().fonts(), runs, settings);
    Vector2 size{layout.width, layout.height};
    // The newest measure goes first; the oldest drops out when both places are taken.
    _measures[1] = _measures[0];
    // A width query stores wrap 0 and a height query in a rect 200 wide stores wrap 200, so the
    // next pass finds both.
    _measures[0] = {wrap, size};
    _measureCount = std::min<std::size_t>(_measureCount + 1, _measures.size());
    return size;
}

float Text::preferredWidth() const { return Measure(0.0f).x; }

float Text::preferredHeight() const {
    SceneObject* o = gameObjectPtr();
    auto rt = o ? o->GetComponent<RectTransform>() : vx::ObjectRef<RectTransform>();
    // Overflowing text, or an object without a rect transform, is measured unwrapped.
    float width = rt && _data.horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width : 0.0f;
    return Measure(width).y;
}

TextDrawData Text::ToDrawData(float alpha) const {
    // The alpha is applied to a copy; the stored colour keeps its own.
    TextDrawData d = _data;
    d.color.a *= alpha;
    return d;
}

} // namespace Engine
