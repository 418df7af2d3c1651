#pragma once
// A colour pass over the battle camera's whole picture in hue, saturation and value (the screen
// darkened or drained of colour for a moment). It is off until its value is written above 0, and
// costs no pass while off. Looks only.

#include "engine/core/Component.h"

namespace Vexlings::Game::Battlefield {

class PostprocessingOverlay final : public Engine::ComponentBase<PostprocessingOverlay> {
public:
    // No content stores the pass: code writes it, and a copy shows the same colours.
    template <class V>
    static void Fields(V& v) {
        v.Kept("Hue", &PostprocessingOverlay::_hue);
        v.Kept("Saturation", &PostprocessingOverlay::_saturation);
        v.Kept("Value", &PostprocessingOverlay::_value);
    }

    float Value() const noexcept { return _value; }
    // On exactly when above 0.
    void SetValue(float value);
    float Saturation() const noexcept { return _saturation; }
    void SetSaturation(float value);
    // Degrees.
    float Hue() const noexcept { return _hue; }
    void SetHue(float value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    float _hue = 0.0f;
    float _saturation = 1.0f;
    float _value = 1.0f;
};

} // namespace Vexlings::Game::Battlefield
