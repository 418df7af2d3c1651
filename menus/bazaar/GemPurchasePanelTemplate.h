#pragma once
// The gem shop's built-in interface template, with placeholder art: the hint across the top and the
// loading animation below it. Put into the interface bundle when the bundle holds none.

namespace Vexlings::Game::Menu {

class GemPurchasePanelTemplate {
public:
    GemPurchasePanelTemplate() = delete;

    static void EnsureRegistered();
};

} // namespace Vexlings::Game::Menu
