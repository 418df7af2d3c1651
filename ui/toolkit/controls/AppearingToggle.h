#pragma once
// An animated toggle for a panel that is inactive while hidden: switching on activates the panel's
// object first, switching off leaves it inactive.

#include "ui/toolkit/controls/AnimatedToggle.h"

namespace Vexlings::Game::Menu {

class AppearingToggle : public Engine::ComponentBase<AppearingToggle, AnimatedToggle> {
public:
    void Toggle() override;
    void Show();
    void Hide();
};

} // namespace Vexlings::Game::Menu
