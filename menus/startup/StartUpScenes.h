#pragma once
// The start-up scenes' content, laid out in code with placeholder art: the splash's logo, the
// Loading scene's backdrop, logo, progress bar, version and welcoming mascot, and the Maintenance
// scene's countdown. Each builds its scene's objects and its controller.

namespace Vexlings::Game::Menu::StartUpScenes {

void BuildSplash();
void BuildLoading();
void BuildMaintenance();

} // namespace Vexlings::Game::Menu::StartUpScenes
