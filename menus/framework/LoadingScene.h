#pragma once
// The controller of the Loading scene, where the game waits for its start-up when the splash could
// not finish it, and where a log-out returns: it runs the scenes' start-up contract (log-in, cache
// load, server refresh); what it shows while that runs grows with the scene.

#include "menus/framework/BaseMenuScene.h"

namespace Vexlings::Game::Menu {

class LoadingScene final : public Engine::ComponentBase<LoadingScene, BaseMenuScene> {};

} // namespace Vexlings::Game::Menu
