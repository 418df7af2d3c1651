/*
 * Turns an image's settings, sprites and material into the data drawn, and its sprite into a size.
 * Setting another sprite marks the layout for rebuild, since that size may change.
 */
#include "engine/ui/Image.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Engine {

void Image::SetFillAmount(float value) { _data.fillAmount = Mathf::Clamp01(value); }

void Image::SetSprite(vx::ObjectRef<Sprite> value) {
    if (value == _sprite) return;
    _sprite = std::move(value);
    // The sprite's size is what the image asks its layout for.
    if (SceneObject* o = gameObjectPtr(); o && !o->isTemplate()) LayoutRebuilder::MarkLayoutForRebuild(*o);
}

Vector2 Image::nativeSize() const {
    if (!_sprite.alive()) return Vector2::zero();
    // Sprites made at 100 texels a unit show a texel per canvas unit.
    float scale = _sprite->pixelsPerUnit() > 0.0f ? 100.0f / _sprite->pixelsPerUnit() : 1.0f;
    // A sprite 200 texels wide at 50 per unit gives 200 * 2 = 400 canvas units.
    return {_sprite->rect().width * scale, _sprite->rect().height * scale};
}

void Image::SetNativeSize() {
    if (!_sprite.alive()) return;
    SceneObject* o = gameObjectPtr();
    auto rt = o ? o->GetComponent<RectTransform>() : vx::ObjectRef<RectTransform>();
    if (!rt) return;
    Vector2 size = nativeSize();
    // With stretched anchors the size delta would add to the span between them; joined anchors
    // make it the size itself.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

ImageDrawData Image::ToDrawData(float alpha) const {
    ImageDrawData d = _data;
    // A destroyed override counts as unset; with no live sprite either, the pointer is null and a
    // solid colour is drawn.
    d.sprite = _overrideSprite.alive() ? _overrideSprite.get() : _sprite.alive() ? _sprite.get() : nullptr;
    d.color = d.color * _rendererColor;
    if (_material.alive()) {
        d.color = d.color * _material->tint;
        d.hsv = _material->hsv;
    }
    d.color.a *= alpha;
    return d;
}

} // namespace Engine
