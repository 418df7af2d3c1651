#pragma once
// One sprite to draw this frame, as the scene hands it to the render server: what, where, on which
// layers and in which order. A frame's sprites form a SpriteDrawList, drawn in sorted order.

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/HsvTransform.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Sprite;

struct SpriteInstance {
    // Not owned; must stay alive while the list is drawn. Null draws nothing.
    const Sprite* sprite = nullptr;
    // World transform: position in the plane, depth (larger z is farther from the camera), rotation in
    // degrees counter-clockwise around the pivot, scale (negative values mirror).
    Vector2 position;
    float z = 0.0f;
    float rotation = 0.0f;
    Vector2 scale{1.0f, 1.0f};
    // Object layer 0..31, tested against the camera's culling mask.
    int layer = 0;
    // The sorting layer's position in the project's layer list (lower draws first), then the order
    // within that layer.
    int sortingLayer = 0;
    int sortingOrder = 0;
    Color color = Color::white();
    HsvTransform hsv;
    // After the tint and the colour transform, the colour moves towards flash's by flash's alpha
    // (scenery fading into the haze as the camera zooms out); alpha 0 leaves it.
    Color flash{0.0f, 0.0f, 0.0f, 0.0f};
    // The picture shifted inside the sprite by these shares of it, wrapping round where its texture
    // repeats (scrolling clouds).
    Vector2 uvOffset;
    // Mirror the sprite around its pivot, on top of the scale.
    bool flipX = false;
    bool flipY = false;
};

using SpriteDrawList = std::vector<SpriteInstance>;

} // namespace Engine
