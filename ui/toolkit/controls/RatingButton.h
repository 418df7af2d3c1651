#pragma once
// A rating input drawn as one filled image over a faded background (for example five stars): a
// press on the background sets the rating in proportion to where it lands.

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

#include <optional>

namespace Engine {
class Image;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class RatingButton final : public Engine::ComponentBase<RatingButton>, public Engine::IPointerDownHandler {
public:
    vx::ObjectRef<Engine::Image> _backgroundImage;
    vx::ObjectRef<Engine::Image> _filledImage;
    float _minValue = 1.0f;
    float _maxValue = 5.0f;
    // Ratings round up to multiples of the step.
    bool _useFixedSteps = false;
    int _stepSize = 1;
    // The background's alpha while nothing is rated.
    float _fadedAlpha = 0.25f;

    template <class V>
    static void Fields(V& v) {
        v.Link("BackgroundImage", &RatingButton::_backgroundImage);
        v.Link("FilledImage", &RatingButton::_filledImage);
        v.Value("MinValue", &RatingButton::_minValue);
        v.Value("MaxValue", &RatingButton::_maxValue);
        v.Value("UseFixedSteps", &RatingButton::_useFixedSteps);
        v.Value("StepSize", &RatingButton::_stepSize);
        v.Value("FadedAlpha", &RatingButton::_fadedAlpha);
    }
    vx::Event<RatingButton*> ValueChanged;

    RatingButton() = default;

    std::optional<float> CurrentValue() const noexcept { return _currentValue; }
    // Clamped (and stepped); raises ValueChanged unless the value stays the same.
    void SetCurrentValue(std::optional<float> value);
    void RefreshVisibility();
    // The next press also moves the help advisor on to its next hint.
    void BindClickToHintProgression() { _proceedWithHintsOnClick = true; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void Awake() override;
    void ReleaseReferences() override;

private:
    std::optional<float> _currentValue;
    bool _proceedWithHintsOnClick = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
