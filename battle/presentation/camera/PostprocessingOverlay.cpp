/*
 * Stores three colour values and hands them to the camera on the same object. Each setter ignores
 * an unchanged value and otherwise passes through Apply, which sends the enabled state and the
 * three values together.
 */
#include "battle/presentation/camera/PostprocessingOverlay.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Camera.h"

namespace Vexlings::Game::Battlefield {

void PostprocessingOverlay::Awake() { SetEnabled(false); }

void PostprocessingOverlay::SetValue(float value) {
    if (value == _value) return;
    _value = value;
    // The enabled state must be set before Apply, which reads it. A change from 0.5 to 0.8 leaves
    // the component enabled, and Apply then carries the new value to the camera.
    SetEnabled(value > 0.0f);
    Apply();
}

void PostprocessingOverlay::SetSaturation(float value) {
    if (value == _saturation) return;
    _saturation = value;
    Apply();
}

void PostprocessingOverlay::SetHue(float value) {
    if (value == _hue) return;
    _hue = value;
    Apply();
}

void PostprocessingOverlay::Apply() {
    const auto camera = GetComponent<Engine::Camera>();
    if (!camera.alive()) return;
    camera->SetPostProcessing(enabled());
    camera->SetPostProcess(Engine::HsvTransform{_hue, _saturation, _value});
}

void PostprocessingOverlay::OnEnable() { Apply(); }

// Only the switch is turned off; the stored colours stay, and OnEnable sends them again.
void PostprocessingOverlay::OnDisable() {
    if (const auto camera = GetComponent<Engine::Camera>(); camera.alive()) camera->SetPostProcessing(false);
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::PostprocessingOverlay);
