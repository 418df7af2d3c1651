#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"

namespace Engine {

void Image::SetFillAmount(float value) { _fillAmount = Mathf::Clamp01(value); }

ImageDrawData Image::ToDrawData(float alpha) const {
    ImageDrawData d;
    d.sprite = _sprite.alive() ? _sprite.get() : nullptr;
    d.color = _color;
    d.color.a *= alpha;
    d.type = _type;
    d.preserveAspect = _preserveAspect;
    d.fillCenter = _fillCenter;
    d.fillMethod = _fillMethod;
    d.fillOrigin = _fillOrigin;
    d.fillAmount = _fillAmount;
    d.fillClockwise = _fillClockwise;
    d.pixelsPerUnitMultiplier = _pixelsPerUnitMultiplier;
    return d;
}

} // namespace Engine
