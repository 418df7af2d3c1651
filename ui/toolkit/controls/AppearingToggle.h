#pragma once
// An animated toggle for a panel that slides into view and is inactive while hidden: from its
// initialisation on, and an animation time after each switch to off unless it was switched on
// again meanwhile. The panel's place in the scene data is its shown place unless said otherwise.

#include "ui/toolkit/controls/AnimatedToggle.h"

namespace Vexlings::Game::Menu {

class AppearingToggle : public Engine::ComponentBase<AppearingToggle, AnimatedToggle> {
public:
    bool EditorPositionIsOn = true;

    template <class V>
    static void Fields(V& v) {
        AnimatedToggle::Fields(v);
        v.Value("EditorPositionIsOn", &AppearingToggle::EditorPositionIsOn);
    }

    void Toggle() override;
    float TerminateDrag() override;
    // Activates the panel and switches it on.
    void Show();
    void Hide();

protected:
    void Initialize() override;
};

} // namespace Vexlings::Game::Menu
