#pragma once
// Draws a sprite at its object's world transform (position, depth, rotation, scale with flips), on the
// object's layer, tinted and colour-transformed, in its sorting layer and order. A shared material,
// when set, stands for the renderer's own colour transform and tints its colour.

#include "engine/core/Component.h"
#include "engine/core/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteInstance.h"
#include "engine/ui/UiMaterial.h"

#include <string>
#include <string_view>

namespace Engine {

class SpriteRenderer final : public ComponentBase<SpriteRenderer> {
public:
    const vx::ObjectRef<Sprite>& sprite() const { return _sprite; }
    void SetSprite(vx::ObjectRef<Sprite> value) { _sprite = std::move(value); }
    Color color() const { return _color; }
    void SetColor(Color value) { _color = value; }
    const HsvTransform& hsvTransform() const { return _hsv; }
    void SetHsvTransform(HsvTransform value) { _hsv = value; }
    const vx::ObjectRef<UiMaterial>& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(vx::ObjectRef<UiMaterial> value) { _sharedMaterial = std::move(value); }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool value) { _flipX = value; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool value) { _flipY = value; }

    // Unknown names and ids draw in "Default" (see SortingLayer).
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int sortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int value) { _sortingOrder = value; }

    // The world-space box around the drawn quad (empty at the object's position without a sprite).
    Rect bounds() const;
    // What the render server draws for this renderer now.
    SpriteInstance ToInstance() const;

private:
    vx::ObjectRef<Sprite> _sprite;
    Color _color = Color::white();
    HsvTransform _hsv;
    vx::ObjectRef<UiMaterial> _sharedMaterial;
    bool _flipX = false;
    bool _flipY = false;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
};

} // namespace Engine
