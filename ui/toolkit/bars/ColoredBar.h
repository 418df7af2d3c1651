#pragma once
// A bar whose fill is tinted through the shared HSV colour-shader materials: by its meaning (the
// colour the bar art gives each meaning) or by an explicit colour, with a colour of its own for
// negative values and a darker fill once complete.

#include "ui/toolkit/bars/ProgressBar.h"
#include "assets/looks/ProgressBarMeaning.h"

#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class ColoredBar : public Engine::ComponentBase<ColoredBar, ProgressBar> {
public:
    // White stands for no explicit colour: the meaning's colour is used.
    Engine::Color _barColor = Engine::Color::white();
    bool _colorIconAsWell = false;
    bool _reduceColorBrightnessWhenCompleted = false;
    ProgressBarMeaning _meaning = ProgressBarMeaning::None;
    bool _customColorIfNegative = false;
    Engine::Color _colorIfNegative = Engine::Color::white();

    template <class V>
    static void Fields(V& v) {
        ProgressBar::Fields(v);
        v.Value("BarColor", &ColoredBar::_barColor);
        v.Value("ColorIconAsWell", &ColoredBar::_colorIconAsWell);
        v.Value("ReduceColorBrightnessWhenCompleted", &ColoredBar::_reduceColorBrightnessWhenCompleted);
        v.Value("Meaning", &ColoredBar::_meaning);
        v.Value("CustomColorIfNegative", &ColoredBar::_customColorIfNegative);
        v.Value("ColorIfNegative", &ColoredBar::_colorIfNegative);
    }

    ColoredBar() = default;
    // A new bar on the object, for layouts built in code on floors that do not see the bar's
    // animated effects.
    static vx::ObjectRef<ColoredBar> AddTo(Engine::SceneObject& object);

    Engine::Color BarColor();
    void SetBarColor(Engine::Color value);
    void ReapplyBarColor() { SetBarColor(BarColor()); }
    Engine::Color CurrentlyAppliedColor() const noexcept { return _currentlyAppliedColor; }

    vx::ObjectRef<Engine::UiMaterial> EffectsMaterial() const override;
    void SetPercentage(float value) override;
    void SetPercentage(float percentage, std::optional<float> time, Utils::ProgressSoundType soundType,
                       std::optional<bool> showFxOnStop = std::nullopt, CompletionCallback callback = nullptr) override;


protected:
    void Initialize() override;
    void EnsureFlashEffectIsInitialized() override;
    void ReleaseReferences() override;

private:
    void RefreshMaterials();

    std::vector<vx::ObjectRef<Engine::Image>> _coloredImages;
    Engine::Color _currentlyAppliedColor = Engine::Color::white();
    bool _colorInitialized = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
