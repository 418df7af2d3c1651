#pragma once
// A drawable piece of a texture: the texel rectangle, the pivot the sprite turns and scales around,
// how many texels make one world unit, and the border that 9-slicing keeps unstretched.

#include "base/types/Object.h"
#include "base/types/ObjectRef.h"
#include "engine/core/IDestroyable.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace Engine {

// Border widths in texels, measured inwards from each edge of the sprite's rectangle.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

class Sprite : public vx::Object, public IDestroyable {
public:
    // `rect` is in texels of `texture` (origin bottom-left); `pivot` is normalised to the rectangle
    // ((0.5, 0.5) is the centre). Throws when the texture is missing, the rectangle leaves it or
    // pixelsPerUnit isn't positive.
    static vx::ObjectRef<Sprite> Create(vx::ObjectRef<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, SpriteBorder border = {});

    std::string name;

    const vx::ObjectRef<Texture2D>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    // The pivot in texels from the rectangle's bottom-left corner.
    Vector2 pivot() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    Vector2 normalizedPivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    const SpriteBorder& border() const { return _border; }
    // The quad in local units: its minimum corner relative to the pivot and its size.
    Rect localBounds() const;

    // Releasing the bundle a sprite came from destroys it; its texture goes separately.
    void DestroyNow() override { MarkDestroyed(); }

private:
    Sprite() = default;

    vx::ObjectRef<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
    SpriteBorder _border;
};

} // namespace Engine
