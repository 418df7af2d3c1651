#pragma once
// The controller of the splash scene, QuarnetSplashScreen: it runs the scenes' start-up contract
// (log-in, cache load, server refresh, lobby) while the logo comes in, completes the resource
// manager's start-up once the logo is fully visible, and at the end of the logo's animation moves
// on: to the main menu when the data and the lobby are ready, otherwise to Loading, once no
// message box is open. It has no StaticDataReady step of its own.

#include "menus/framework/BaseMenuScene.h"

#include "base/types/ObjectRef.h"

namespace Engine {
class CanvasGroup;
}

namespace Vexlings::Game::Menu {

class LogoScene final : public Engine::ComponentBase<LogoScene, BaseMenuScene> {
public:
    // Scene data: the logo that fades in, and the moments of its animation (seconds after it starts).
    vx::ObjectRef<Engine::CanvasGroup> _logo;
    float _fullyVisibleAt = 0.8f;
    float _animationEnd = 2.0f;

    template <class V>
    static void Fields(V& v) {
        v.Link("_logo", &LogoScene::_logo);
        v.Value("_fullyVisibleAt", &LogoScene::_fullyVisibleAt);
        v.Value("_animationEnd", &LogoScene::_animationEnd);
    }

    // The logo is fully visible: the resource manager completes its start-up.
    void ReactToFullyVisibleLogo();
    // The animation has ended: the next scene loads once no message box is open.
    void GoToNextScene();
    void Update() override;

protected:
    void InitializeOnAwake() override;

private:
    void LoadNextSceneWhenNoBoxIsOpen();

    bool _animating = false;
    float _animationTime = 0.0f;
    bool _fullyVisibleReached = false;
    bool _ended = false;
};

} // namespace Vexlings::Game::Menu
