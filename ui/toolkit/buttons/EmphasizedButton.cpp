/*
 * Fits a particle effect to the button's current width. Each frame compares the width with the
 * last one seen, and a change rescales the particles horizontally by the ratio of the two widths
 * without their margins. A colour change restarts the effect.
 */
#include "ui/toolkit/buttons/EmphasizedButton.h"

#include "ui/toolkit/extensions/GuiExtensions.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield::GUI {

void EmphasizedButton::SetParticlesColor(Engine::Color value) {
    if (value == _particlesColor) return;
    _particlesColor = value;
    if (!Particles.alive()) return;
    // The start colour is given to particles as they are emitted, so those already out are cleared
    // first.
    Particles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    Particles->main().startColor = value;
    Particles->Play(true);
}

void EmphasizedButton::LateUpdate() {
    if (!Particles.alive()) return;
    if (!_rect) _rect = gameObjectPtr()->GetComponent<Engine::RectTransform>().get();
    if (!_rect) return;
    float width = _rect->rect().width;
    if (width == _lastWidth) return;
    _lastWidth = width;
    RectSizeChanged();
}

void EmphasizedButton::RectSizeChanged() {
    float width = _rect->rect().width;
    if (DefaultWidth == 0.0f) {
        Engine::Debug::LogError("An EmphasizedButton script has no _defaultWith assigned (" + gameObjectPtr()->name() + ")");
        DefaultWidth = width;
    }
    // With a margin of 43, a default width of 286 and a current width of 486, the ratio is 400 /
    // 200 = 2.
    float ratio = (width - 2.0f * ButtonMargin) / (DefaultWidth - 2.0f * ButtonMargin);
    _defaultHorizontalScale = GuiExtensions::AdaptToCurrentScreenRatio(Particles.get(), _defaultHorizontalScale, true, false, ratio);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::EmphasizedButton);
