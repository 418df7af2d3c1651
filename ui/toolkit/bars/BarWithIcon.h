#pragma once
// A plain fill bar with an icon, its fill colour shifted in hue, lightness and saturation through a
// material of its own.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

#include <mutex>

namespace Vexlings::Game::Battlefield::GUI {

class BarWithIcon : public Engine::ComponentBase<BarWithIcon> {
public:
    // The mask's object has the fill image as its child "FilledBar".
    vx::ObjectRef<Engine::Image> _progressMask;
    vx::ObjectRef<Engine::Image> _iconImage;
    // Degrees of hue turn, and factors of lightness and saturation.
    float _hue = 0.0f;
    float _lightness = 1.0f;
    float _saturation = 1.0f;
    float _fillAmount = 0.0f;
    float BarUpdateTime = 0.5f;

    template <class V>
    static void Fields(V& v) {
        v.Link("ProgressMask", &BarWithIcon::_progressMask);
        v.Link("IconImage", &BarWithIcon::_iconImage);
        v.Value("Hue", &BarWithIcon::_hue);
        v.Value("Lightness", &BarWithIcon::_lightness);
        v.Value("Saturation", &BarWithIcon::_saturation);
        v.Value("FillAmount", &BarWithIcon::_fillAmount);
        v.Value("BarUpdateTime", &BarWithIcon::BarUpdateTime);
    }

    BarWithIcon() = default;

    float FillAmount() const noexcept { return _fillAmount; }
    // Animates to the value over BarUpdateTime (at once without one), ending a running fill first.
    void SetFillAmount(float value);
    vx::ObjectRef<Engine::Sprite> Icon() const;
    void SetIcon(vx::ObjectRef<Engine::Sprite> value);
    float HueShift() const noexcept { return _hue; }
    void SetHueShift(float value);
    float Lightness() const noexcept { return _lightness; }
    void SetLightness(float value);
    float Saturation() const noexcept { return _saturation; }
    void SetSaturation(float value);

    void Awake() override;
    void ReleaseReferences() override;

private:
    Engine::Image* FilledBarImage();
    void WriteShaderParameters();

    std::mutex _lock;
    vx::ObjectRef<Engine::Tween> _currentBarAnimation;
    vx::ObjectRef<Engine::Image> _filledBarImage;
};

} // namespace Vexlings::Game::Battlefield::GUI
