#pragma once
// Surrounds a button with coloured particles that stretch with the button's width.

#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/particles/ParticleSystem.h"

#include <optional>

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class EmphasizedButton : public Engine::ComponentBase<EmphasizedButton> {
public:
    vx::ObjectRef<Engine::ParticleSystem> Particles;
    // The width the particles were made for; 0 takes the first width seen (logged as an error).
    float DefaultWidth = 0.0f;
    float ButtonMargin = 43.0f;

    template <class V>
    static void Fields(V& v) {
        v.Link("Particles", &EmphasizedButton::Particles);
        v.Value("DefaultWidth", &EmphasizedButton::DefaultWidth);
        v.Value("ButtonMargin", &EmphasizedButton::ButtonMargin);
        v.KeptLink("Rect", &EmphasizedButton::_rect);
        v.Kept("DefaultHorizontalScale", &EmphasizedButton::_defaultHorizontalScale);
        v.Kept("LastWidth", &EmphasizedButton::_lastWidth);
        v.Kept("ParticlesColor", &EmphasizedButton::_particlesColor);
    }

    Engine::Color ParticlesColor() const noexcept { return _particlesColor; }
    void SetParticlesColor(Engine::Color value);

    // The rectangle's size is followed once a frame.
    void LateUpdate() override;

private:
    void RectSizeChanged();

    Engine::RectTransform* _rect = nullptr;
    std::optional<float> _defaultHorizontalScale;
    float _lastWidth = -1.0f;
    Engine::Color _particlesColor = Engine::Color::white();
};

} // namespace Vexlings::Game::Battlefield::GUI
