#pragma once
// A canvas scaler that, while a replay's video is being recorded, scales the interface for the video
// frame instead of the screen, so that the recorded interface fits the video whatever the screen.

#include "engine/ui/CanvasScaler.h"

namespace Vexlings::Game::Battlefield::GUI {

class RecordingSafeCanvasScaler final : public Engine::ComponentBase<RecordingSafeCanvasScaler, Engine::CanvasScaler> {
public:
    static constexpr float kLogBase = 2.0f;

    // Scaling with the screen size: the factor for the video size during a video pass, else for the
    // screen, handed on as a constant pixel size. Other modes as the plain scaler.
    Engine::CanvasScalerSettings appliedSettings() const override;
    // The factor for an area of w x h pixels by the reference resolution and the match mode.
    float ScaleFactorFor(float w, float h) const;
};

} // namespace Vexlings::Game::Battlefield::GUI
