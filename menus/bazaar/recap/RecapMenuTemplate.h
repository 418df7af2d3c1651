#pragma once
// The top banner's template, built in code unless the interface bundle ships one: a tab at the top
// of the screen that pulls the banner down on the profile, whose account section is the account
// panel.

namespace Vexlings::Game::Menu {

class RecapMenuTemplate {
public:
    RecapMenuTemplate() = delete;

    static void EnsureRegistered();
};

} // namespace Vexlings::Game::Menu
