#pragma once
// The host of the log-in and registration forms: an interface service made from its template, on a
// canvas of its own.

#include "runtime/SingletonBehaviour.h"

namespace Vexlings::Game::Menu {

class AuthenticationPanel final : public Utils::SingletonBehaviour<AuthenticationPanel> {
public:
    static constexpr Utils::GuiPrefabAttribute kGuiPrefab{"AuthenticationPanel", 15,
                                                          Utils::GuiPrefabCanvasMode::OwnCanvas};
};

} // namespace Vexlings::Game::Menu
