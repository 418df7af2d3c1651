#pragma once
// What a UI image draws: a solid colour or a sprite tinted by the colour, simply stretched, 9-sliced
// by the sprite's border, or partially filled (horizontal, vertical or radial) by fillAmount.

#include "engine/core/math/Color.h"
#include "engine/render/HsvTransform.h"

namespace Engine {

class Sprite;

struct ImageDrawData {
    enum class Type : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values per method.
    enum class OriginHorizontal : int { Left = 0, Right = 1 };
    enum class OriginVertical : int { Bottom = 0, Top = 1 };
    enum class Origin90 : int { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 : int { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    // Not owned; null draws a solid rectangle of `color`.
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    // Tiled draws like Simple in the software renderer.
    Type type = Type::Simple;
    // Simple and Filled: shrink the drawn rect to the sprite's aspect ratio, centred.
    bool preserveAspect = false;
    // Sliced: draw the middle piece.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Sliced: scales the border (larger values make it thinner).
    float pixelsPerUnitMultiplier = 1.0f;
    // The material's colour transform.
    HsvTransform hsv;
};

} // namespace Engine
