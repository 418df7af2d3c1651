#pragma once
// Shows and hides an element by named animation clips: the show clip brings the element's scale
// up, the hide clip takes it down and, at its end, calls DisableGameObject.

#include "base/types/ObjectRef.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"

#include <string>

namespace Engine {
class Animation;
} // namespace Engine

namespace Vexlings::Game::Menu {

class AnimatedActivationControl : public Engine::ComponentBase<AnimatedActivationControl>, public Engine::IAnimationEventReceiver {
public:
    vx::ObjectRef<Engine::Animation> _animation;
    std::string _showAnimationName = "Show";
    std::string _hideAnimationName = "Hide";

    template <class V>
    static void Fields(V& v) {
        v.Link("Animation", &AnimatedActivationControl::_animation);
        v.Value("ShowAnimationName", &AnimatedActivationControl::_showAnimationName);
        v.Value("HideAnimationName", &AnimatedActivationControl::_hideAnimationName);
        v.Value("IsVisible", &AnimatedActivationControl::_isVisible);
    }

    AnimatedActivationControl();
    ~AnimatedActivationControl() override;

    bool IsVisible() const noexcept { return _isVisible; }
    // A different value plays the show or the hide clip.
    void SetIsVisible(bool value);
    // Activates the element and plays the show clip unless it is visible already.
    void Show();
    void Hide();
    // Called at the end of the hide clip: a hidden element is scaled to zero and deactivated.
    void DisableGameObject();

    void OnEnable() override;
    // The clips' events name the operation they call ("DisableGameObject").
    void OnAnimationEvent(const Engine::AnimationEvent& animationEvent) override;

private:
    void PlayClip(bool show);

    bool _isVisible = false;
};

} // namespace Vexlings::Game::Menu
