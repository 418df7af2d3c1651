#pragma once
// Keeps its rectangle at one aspect ratio: the width follows the height, the height the width, or
// the rectangle fits inside (or covers) its parent.

#include "engine/core/Component.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <cstdint>

namespace Engine {

class AspectRatioFitter final : public ComponentBase<AspectRatioFitter>, public ILayoutSelfController {
public:
    enum class AspectMode : int { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3,
                                  EnvelopeParent = 4 };

    AspectMode aspectMode() const { return _aspectMode; }
    void SetAspectMode(AspectMode value);
    // Width over height.
    float aspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(float value);

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override {}

    void OnEnable() override;
    void OnDisable() override;
    std::uint64_t InputSignature() const override;

private:
    void UpdateRect();
    void SetDirty();

    AspectMode _aspectMode = AspectMode::None;
    float _aspectRatio = 1.0f;
};

} // namespace Engine
