#pragma once
// Two bars sharing one track, one filled from the left and one from the right: the balance of two
// values, with a gap between them unless one side is practically empty.

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI {

class DoubleBar : public Engine::ComponentBase<DoubleBar> {
public:
    vx::ObjectRef<Engine::Image> _leftProgressMask;
    vx::ObjectRef<Engine::Image> _rightProgressMask;
    vx::ObjectRef<Engine::Image> _leftFilledBar;
    vx::ObjectRef<Engine::Image> _rightFilledBar;
    // Seconds a change takes.
    float TimeToAdapt = 0.5f;
    // The share of the track left empty between the two bars.
    float GapWidth = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v.Link("LeftProgressMask", &DoubleBar::_leftProgressMask);
        v.Link("RightProgressMask", &DoubleBar::_rightProgressMask);
        v.Link("LeftFilledBar", &DoubleBar::_leftFilledBar);
        v.Link("RightFilledBar", &DoubleBar::_rightFilledBar);
        v.Value("TimeToAdapt", &DoubleBar::TimeToAdapt);
        v.Value("GapWidth", &DoubleBar::GapWidth);
    }

    DoubleBar() = default;

    // The left share, 0 to 1.
    float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float value);
    Engine::Color LeftBarColor() const;
    void SetLeftBarColor(Engine::Color value);
    Engine::Color RightBarColor() const;
    void SetRightBarColor(Engine::Color value);


private:
    // Below zero so that the first value always applies.
    float _fillAmount = -1.0f;
};

} // namespace Vexlings::Game::Battlefield::GUI
