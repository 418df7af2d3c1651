/*
 * Builds sprites from a checked texel rectangle and turns that rectangle into a quad in local
 * units around the pivot.
 */
#include "engine/render/Sprite.h"

#include "base/errors/Exception.h"

namespace Engine {

vx::ObjectRef<Sprite> Sprite::Create(vx::ObjectRef<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                     SpriteBorder border) {
    if (!texture.alive()) throw vx::ArgumentNullException("texture");
    if (rect.width <= 0.0f || rect.height <= 0.0f || rect.xMin() < 0.0f || rect.yMin() < 0.0f ||
        rect.xMax() > static_cast<float>(texture->width()) || rect.yMax() > static_cast<float>(texture->height()))
        throw vx::ArgumentException("Could not create sprite: the rectangle lies outside the texture.", "rect");
    // The negated comparison refuses NaN too; localBounds divides by this value.
    if (!(pixelsPerUnit > 0.0f))
        throw vx::ArgumentOutOfRangeException("pixelsPerUnit", "Pixels per unit must be positive.");
    vx::ObjectRef<Sprite> sprite(new Sprite());
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    sprite->_pixelsPerUnit = pixelsPerUnit;
    sprite->_border = border;
    return sprite;
}

// A 200 by 100 texel rectangle at 100 pixels per unit with pivot (0.5, 0.5) gives the corner (-1,
// -0.5) and the size (2, 1).
Rect Sprite::localBounds() const {
    float w = _rect.width / _pixelsPerUnit;
    float h = _rect.height / _pixelsPerUnit;
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

} // namespace Engine
