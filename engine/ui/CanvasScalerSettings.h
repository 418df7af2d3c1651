#pragma once
// How a screen-space canvas scales with the screen: a constant factor, or relative to a reference
// resolution, matching the width, the height or a blend of both (in log space), or expanding/shrinking.

#include "engine/core/math/Vector2.h"

namespace Engine {

struct CanvasScalerSettings {
    enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize: canvas units per pixel factor.
    float scaleFactor = 1.0f;
    // ScaleWithScreenSize: the resolution the layout was made for.
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
    // Texels of a sprite with this many pixels per unit map to one canvas unit.
    float referencePixelsPerUnit = 100.0f;

    // Pixels per canvas unit on a screen (or camera viewport) of `screenSize` pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
};

} // namespace Engine
