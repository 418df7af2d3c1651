#pragma once
// An appearing panel over a dimming background: the background fades in and out with the panel,
// optional content fades in once the panel is half-way, and a click on the background closes it.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/ui/events/EventInterfaces.h"

namespace Engine {
class CanvasGroup;
class Image;
} // namespace Engine

namespace Vexlings::Game::Menu {

class AppearingToggle;

class AppearingWithBackground final : public Engine::ComponentBase<AppearingWithBackground>,
                                      public Engine::IPointerClickHandler {
public:
    // Scene-data values; the fading content is optional.
    vx::ObjectRef<Engine::Image> _background;
    vx::ObjectRef<AppearingToggle> _appearingContent;
    vx::ObjectRef<Engine::CanvasGroup> _fadingContent;
    bool _closeOnBackgroundClick = true;
    float _animationTime = 0.0f;

    template <class V>
    static void Fields(V& v) {
        v.Link("Background", &AppearingWithBackground::_background);
        v.Link("AppearingContent", &AppearingWithBackground::_appearingContent);
        v.Link("FadingContent", &AppearingWithBackground::_fadingContent);
        v.Value("CloseOnBackgroundClick", &AppearingWithBackground::_closeOnBackgroundClick);
        v.Value("AnimationTime", &AppearingWithBackground::_animationTime);
    }

    AppearingWithBackground();
    ~AppearingWithBackground() override;

    bool IsVisible() const noexcept { return _isVisible; }
    void Show();
    void Hide();

    // Ends in the content's state, with the duration of the scene data; later changes take the
    // content's slide time.
    void Start() override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    void SetIsVisible(bool value);

    bool _isVisible = false;
};

} // namespace Vexlings::Game::Menu
