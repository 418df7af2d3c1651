#pragma once
// A UI graphic showing a sprite (or a solid colour without one) in its object's rect: stretched,
// 9-sliced by the sprite's border, or partially filled.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageDrawData.h"

namespace Engine {

class Image final : public ComponentBase<Image> {
public:
    using Type = ImageDrawData::Type;
    using FillMethod = ImageDrawData::FillMethod;

    Color color() const { return _color; }
    void SetColor(Color value) { _color = value; }
    const vx::ObjectRef<Sprite>& sprite() const { return _sprite; }
    void SetSprite(vx::ObjectRef<Sprite> value) { _sprite = std::move(value); }
    Type type() const { return _type; }
    void SetType(Type value) { _type = value; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value) { _fillCenter = value; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod value) { _fillMethod = value; }
    // 0..1 (clamped).
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);
    // One of ImageDrawData's origin values for the fill method.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int value) { _fillOrigin = value; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { _fillClockwise = value; }
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { _pixelsPerUnitMultiplier = value; }
    // Whether pointer raycasts can hit this graphic.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // What the canvas draws, with the colour's alpha multiplied by `alpha` (the canvas groups above).
    ImageDrawData ToDrawData(float alpha = 1.0f) const;

private:
    Color _color = Color::white();
    vx::ObjectRef<Sprite> _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _pixelsPerUnitMultiplier = 1.0f;
    bool _raycastTarget = true;
};

} // namespace Engine
