#pragma once
// The controller of the splash scene, QuarnetSplashScreen: it runs the scenes' start-up contract
// (log-in, cache load, server refresh) while the logo shows, and has no StaticDataReady step of
// its own.

#include "menus/framework/BaseMenuScene.h"

namespace Vexlings::Game::Menu {

class LogoScene final : public Engine::ComponentBase<LogoScene, BaseMenuScene> {
protected:
    void InitializeOnAwake() override { MarkStaticDataReadyTriggered(); }
};

} // namespace Vexlings::Game::Menu
