#include "engine/ui/CanvasScalerSettings.h"

#include "engine/core/math/Mathf.h"

#include <cmath>

namespace Engine {

float CanvasScalerSettings::ComputeScaleFactor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    float ratioX = screenSize.x / referenceResolution.x;
    float ratioY = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return Mathf::Min(ratioX, ratioY);
        case ScreenMatchMode::Shrink: return Mathf::Max(ratioX, ratioY);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log space keeps the factor symmetric: halving one side and doubling the other
            // at match 0.5 gives exactly 1.
            float logWidth = std::log2(ratioX);
            float logHeight = std::log2(ratioY);
            float weighted = Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight);
            return std::exp2(weighted);
        }
    }
}

} // namespace Engine
