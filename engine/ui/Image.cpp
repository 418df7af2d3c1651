#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"

namespace Engine {

void Image::SetFillAmount(float value) { _data.fillAmount = Mathf::Clamp01(value); }

ImageDrawData Image::ToDrawData(float alpha) const {
    ImageDrawData d = _data;
    d.sprite = _sprite.alive() ? _sprite.get() : nullptr;
    d.color.a *= alpha;
    return d;
}

} // namespace Engine
