/*
 * Works out the interface scale itself and hands it to the canvas as a fixed factor. The size
 * comes from the recorder while it draws video frames and from the screen otherwise, and the match
 * mode decides how width and height combine.
 */
#include "ui/toolkit/visuals/RecordingSafeCanvasScaler.h"

#include "utils/graphics/RecordingOutput.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/Screen.h"

#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

float RecordingSafeCanvasScaler::ScaleFactorFor(float w, float h) const {
    const Engine::Vector2 reference = referenceResolution();
    switch (screenMatchMode()) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms treats doubling and halving evenly: a width ratio of 2 and a
            // height ratio of 0.5, matched at 0.5, average 1 and -1 to 0 and give a factor of 1.
            const float logWidth = std::log(w / reference.x) / std::log(kLogBase);
            const float logHeight = std::log(h / reference.y) / std::log(kLogBase);
            return std::pow(kLogBase, Engine::Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight()));
        }
        // The smaller ratio keeps the whole reference area visible; the larger one lets it
        // overflow one axis.
        case ScreenMatchMode::Expand: return std::min(w / reference.x, h / reference.y);
        case ScreenMatchMode::Shrink: return std::max(w / reference.x, h / reference.y);
        default: return 0.0f;
    }
}

Engine::CanvasScalerSettings RecordingSafeCanvasScaler::appliedSettings() const {
    Engine::CanvasScalerSettings applied = settings();
    if (applied.uiScaleMode != ScaleMode::ScaleWithScreenSize) return applied;
    float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    if (const auto* recorder = Utils::RecordingOutput::Current(); recorder && recorder->IsDrawingVideoFrames()) {
        w = static_cast<float>(recorder->VideoWidth);
        h = static_cast<float>(recorder->VideoHeight);
    }
    applied.uiScaleMode = ScaleMode::ConstantPixelSize;
    applied.scaleFactor = ScaleFactorFor(w, h);
    return applied;
}

} // namespace Vexlings::Game::Battlefield::GUI
