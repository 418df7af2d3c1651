#pragma once
// A press-to-toggle filter button of the news window: its background shows the pressed or
// unpressed look and fades to full (pressed) or faint (unpressed); each change applies the filter
// and then tells its listeners.

#include "base/types/Delegate.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Vexlings::Game::Menu {

class NewsFilterBase : public Engine::Component, public Engine::IPointerClickHandler {
public:
    // The background's alpha when unpressed, and the length of the fade between the two looks.
    static constexpr float kUnpressedAlpha = 0.7f;
    static constexpr float kFadeTime = 0.25f;

    vx::ObjectRef<Engine::Image> _background;
    vx::ObjectRef<Engine::Sprite> _pressedSprite;
    vx::ObjectRef<Engine::Sprite> _unpressedSprite;

    template <class V>
    static void Fields(V& v) {
        v.Link("_background", &NewsFilterBase::_background);
        v.Asset("_pressedSprite", &NewsFilterBase::_pressedSprite);
        v.Asset("_unpressedSprite", &NewsFilterBase::_unpressedSprite);
        v.Value("_isPressed", &NewsFilterBase::_isPressed);
    }

    bool IsPressed() const noexcept { return _isPressed; }
    // A new value changes the look, applies the filter and raises Toggle; the same value does nothing.
    void SetIsPressed(bool value);
    void Reset() { SetIsPressed(false); }
    vx::Event<>& Toggle() { return _toggle; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void Awake() override;
    void ReleaseReferences() override;

protected:
    NewsFilterBase() = default;
    virtual void ApplyFilter() = 0;
    virtual void InitializeOnAwake() {}
    // The look of the state, without applying anything.
    void ShowState();

private:
    bool _isPressed = false;
    vx::Event<> _toggle;
};

} // namespace Vexlings::Game::Menu
