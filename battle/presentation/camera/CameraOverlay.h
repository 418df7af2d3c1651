#pragma once
// A coloured veil over the battle camera's whole view, which a cruel special move darkens the screen
// with: shown by fading its opacity up to a target, hidden by fading it out over a second, after
// which it is put away. Looks only.

#include "engine/core/math/Color.h"
#include "engine/core/Component.h"
#include "engine/tween/ValueTween.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vexlings::Game::Battlefield {

class CameraOverlay final : public Engine::ComponentBase<CameraOverlay> {
public:
    static constexpr float HIDE_DURATION = 1.0f;
    // Drawn over every sprite of the battle.
    static constexpr int SORTING_ORDER = 1000;

    // The veil's sprite is found (or made) again on the copy's own object when it wakes.
    template <class V>
    static void Fields(V&) {}

    // The veil's colour; its opacity is what Show and Hide fade.
    Engine::Color ActiveColor() const;
    void SetActiveColor(Engine::Color color);
    float Alpha() const;

    // Activates the overlay and fades its opacity to the target over the duration; the returned tween
    // takes a completion action.
    vx::ObjectRef<Engine::ValueTween<float>> Show(float targetAlpha, float transitionDuration);
    // Fades the opacity to 0 over a second (or the duration), then deactivates the overlay (the
    // returned tween's completion action: one set on it instead leaves the overlay active).
    vx::ObjectRef<Engine::ValueTween<float>> Hide() { return Hide(HIDE_DURATION); }
    vx::ObjectRef<Engine::ValueTween<float>> Hide(float transitionDuration);

    void Awake() override;
    void ReleaseReferences() override;

private:
    Engine::SpriteRenderer& Sprite();

    vx::ObjectRef<Engine::SpriteRenderer> _sprite;
};

} // namespace Vexlings::Game::Battlefield
