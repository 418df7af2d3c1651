#pragma once
// A UI graphic showing a sprite (or a solid colour without one) in its object's rect: stretched,
// 9-sliced by the sprite's border, or partially filled. As a layout element it asks for its
// sprite's size.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageDrawData.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace Engine {

class Image final : public ComponentBase<Image>, public ILayoutElement {
public:
    using Type = ImageDrawData::Type;
    using FillMethod = ImageDrawData::FillMethod;

    Color color() const { return _data.color; }
    void SetColor(Color value) { _data.color = value; }
    const vx::ObjectRef<Sprite>& sprite() const { return _sprite; }
    void SetSprite(vx::ObjectRef<Sprite> value);
    // Drawn instead of the sprite while set (a control's sprite-swap transition sets it), so the
    // image's own sprite stays what it was.
    const vx::ObjectRef<Sprite>& overrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(vx::ObjectRef<Sprite> value) { _overrideSprite = std::move(value); }
    Type type() const { return _data.type; }
    void SetType(Type value) { _data.type = value; }
    bool preserveAspect() const { return _data.preserveAspect; }
    void SetPreserveAspect(bool value) { _data.preserveAspect = value; }
    bool fillCenter() const { return _data.fillCenter; }
    void SetFillCenter(bool value) { _data.fillCenter = value; }
    FillMethod fillMethod() const { return _data.fillMethod; }
    void SetFillMethod(FillMethod value) { _data.fillMethod = value; }
    // 0..1 (clamped).
    float fillAmount() const { return _data.fillAmount; }
    void SetFillAmount(float value);
    // One of ImageDrawData's origin values for the fill method.
    int fillOrigin() const { return _data.fillOrigin; }
    void SetFillOrigin(int value) { _data.fillOrigin = value; }
    bool fillClockwise() const { return _data.fillClockwise; }
    void SetFillClockwise(bool value) { _data.fillClockwise = value; }
    float pixelsPerUnitMultiplier() const { return _data.pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { _data.pixelsPerUnitMultiplier = value; }
    // Whether pointer raycasts can hit this graphic.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // None draws the colours as they are.
    const vx::ObjectRef<UiMaterial>& material() const { return _material; }
    void SetMaterial(vx::ObjectRef<UiMaterial> value) { _material = std::move(value); }
    // The colour a control's state transition lays over the graphic's own colour (multiplied), so
    // that state tints and colour animations of the image never fight.
    Color rendererColor() const { return _rendererColor; }
    void SetRendererColor(Color value) { _rendererColor = value; }

    // The sprite's size in canvas units (zero without a sprite).
    Vector2 nativeSize() const;
    // Sizes the rectangle to the sprite, keeping its anchors.
    void SetNativeSize();

    float preferredWidth() const override { return nativeSize().x; }
    float preferredHeight() const override { return nativeSize().y; }

    // What the canvas draws, with the colour's alpha multiplied by `alpha` (the canvas groups above).
    ImageDrawData ToDrawData(float alpha = 1.0f) const;

private:
    // The drawn settings; its sprite pointer stays null, ToDrawData fills it from _sprite.
    ImageDrawData _data;
    vx::ObjectRef<Sprite> _sprite;
    vx::ObjectRef<Sprite> _overrideSprite;
    vx::ObjectRef<UiMaterial> _material;
    Color _rendererColor = Color::white();
    bool _raycastTarget = true;
};

} // namespace Engine
