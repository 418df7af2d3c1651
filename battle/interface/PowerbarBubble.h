#pragma once
// A small bubble that floats up inside the filled part of a special-move bar: shown at a random
// place of the filled width, fainter and slower the less the bar is filled, in the player's colour
// kept bright; it hides itself when its float ends. Decoration only: it draws from the engine's own
// random source, which no simulated value reads.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

namespace Engine {
class CanvasGroup;
class Image;
} // namespace Engine

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Game::Battlefield::GUI {

class PowerbarBubble final : public Engine::ComponentBase<PowerbarBubble> {
public:
    // Seconds a float lasts at full speed.
    static constexpr float FLOAT_DURATION = 1.2f;

    vx::ObjectRef<Engine::Image> _image;

    template <class V>
    static void Fields(V& v) {
        v.Link("Image", &PowerbarBubble::_image);
    }

    // Binds the bubble to the bar's filled area (ArgumentNullException "displayableArea" for none);
    // the area's width and the bubble's margin are taken the first time. The bubble takes the
    // player's main colour, its brightness kept within [0.7, 1].
    void Initialize(Engine::Image* displayableArea, const Models::Player* player);
    // Shows the bubble somewhere in the filled width; false when the filled part is too short for it.
    bool Show();
    // The end of the float: the bubble hides.
    void AnimationFinished();

    float AreaWidth() const noexcept { return _areaWidth; }
    float SafeMargin() const noexcept { return _safeMargin; }
    // The speed of the float last shown (1: full bar), and the bar's fill when it was shown.
    float Speed() const noexcept { return _speed; }
    float FillWhenShown() const noexcept { return _fillWhenShown; }

    void ReleaseReferences() override;

private:
    vx::ObjectRef<Engine::Image> _displayableArea;
    float _areaWidth = 0.0f;
    float _safeMargin = 0.0f;
    float _speed = 1.0f;
    float _fillWhenShown = 0.0f;
    bool _initialized = false;
};

} // namespace Vexlings::Game::Battlefield::GUI
