#pragma once
// The modal window's built-in interface template, with placeholder art: a dimming overlay holding
// the framed window (background with its mask, content placeholder, frame, title bar, close and
// help buttons) on a canvas of its own. Put into the interface bundle when the bundle holds none.

namespace Vexlings::Game::Battlefield::GUI {

class ModalPopupTemplate {
public:
    ModalPopupTemplate() = delete;

    // The asset path of the template in the interface bundle.
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/modalpopup.prefab";

    static void EnsureRegistered();
};

} // namespace Vexlings::Game::Battlefield::GUI
