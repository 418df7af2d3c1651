#pragma once
// Sizes its own rectangle to what its layout elements ask for (a text to its text, a group to its
// children), per axis: left alone, at the minimum size or at the preferred size.

#include "engine/core/Component.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <cstdint>

namespace Engine {

class ContentSizeFitter final : public ComponentBase<ContentSizeFitter>, public ILayoutSelfController {
public:
    enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode value);
    FitMode verticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode value);

    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }

    void OnEnable() override;
    void OnDisable() override;
    std::uint64_t InputSignature() const override;

private:
    void HandleSelfFittingAlongAxis(int axis);
    void SetDirty();

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace Engine
