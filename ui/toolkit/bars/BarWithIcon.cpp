/*
 * Shows a value as an image fill and keeps the tint of that fill in a material that belongs to
 * this bar alone. Awake puts the stored fill on the mask, gives the fill image its own material
 * and writes the three tint values into it. After that the tint setters store a value and rewrite
 * the material, while SetFillAmount replaces the running tween with a new one.
 */
#include "ui/toolkit/bars/BarWithIcon.h"

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMaterial.h"

namespace Vexlings::Game::Battlefield::GUI {

void BarWithIcon::ReleaseReferences() {
    Engine::ComponentBase<BarWithIcon>::ReleaseReferences();
    _currentBarAnimation = {};
}

Engine::Image* BarWithIcon::FilledBarImage() {
    // Looked up on first use and again if the found image has died; null while there is no mask or
    // no such child.
    if (!_filledBarImage.alive() && _progressMask.alive())
        if (auto child = _progressMask->gameObjectPtr()->FindChild("FilledBar"); child.alive())
            _filledBarImage = child->GetComponent<Engine::Image>();
    return _filledBarImage.alive() ? _filledBarImage.get() : nullptr;
}

void BarWithIcon::Awake() {
    if (_progressMask.alive()) _progressMask->SetFillAmount(_fillAmount);
    auto* fill = FilledBarImage();
    if (!fill) throw vx::InvalidOperationException("A bar with an icon needs the fill image \"FilledBar\" under its mask");
    // A material of its own, so that the shift of this bar is not the shift of every bar.
    const auto& shared = fill->material();
    fill->SetMaterial(shared.alive() ? shared->Copy(shared->name + " (Instance)") : Engine::UiMaterial::Create("FilledBar"));
    WriteShaderParameters();
}

// Writes into whichever material the image holds, so Awake must have given the bar its own copy
// first.
void BarWithIcon::WriteShaderParameters() {
    auto* fill = FilledBarImage();
    if (!fill || !fill->material().alive()) return;
    auto& hsv = fill->material()->hsv;
    hsv.hueShift = _hue;
    hsv.value = _lightness;
    hsv.saturation = _saturation;
}

void BarWithIcon::SetFillAmount(float value) {
    std::lock_guard guard(_lock);
    // An unchanged value leaves a running tween alone.
    if (value == _fillAmount) return;
    _fillAmount = value;
    if (_currentBarAnimation.alive()) _currentBarAnimation->Kill(false);
    _currentBarAnimation = {};
    // The value is already stored here, so a bar without a mask still reports it, and Awake can
    // apply it later.
    if (!_progressMask.alive()) return;
    if (BarUpdateTime > 0.0f) _currentBarAnimation = GuiExtensions::ChangeFillOvertime(_progressMask.get(), value, BarUpdateTime);
    else _progressMask->SetFillAmount(value);
}

vx::ObjectRef<Engine::Sprite> BarWithIcon::Icon() const {
    return _iconImage.alive() ? _iconImage->sprite() : vx::ObjectRef<Engine::Sprite>();
}

void BarWithIcon::SetIcon(vx::ObjectRef<Engine::Sprite> value) {
    if (_iconImage.alive()) _iconImage->SetSprite(std::move(value));
}

void BarWithIcon::SetHueShift(float value) {
    _hue = value;
    WriteShaderParameters();
}

void BarWithIcon::SetLightness(float value) {
    _lightness = value;
    WriteShaderParameters();
}

void BarWithIcon::SetSaturation(float value) {
    _saturation = value;
    WriteShaderParameters();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::BarWithIcon);
