#pragma once
// The help advisor's built-in interface templates, with placeholder art: "Popup/Riruva" (the
// blocking background on a canvas of its own, the mascot with its balloon, title, text, step dots
// and proceed button, the pointing hand and the hint buttons' row) and the "HintButton" element. Put
// into the interface bundle when the bundle holds none.

namespace Vexlings::Game::Battlefield::GUI {

class RiruvaTemplate {
public:
    RiruvaTemplate() = delete;

    // The asset paths of the templates in the interface bundle.
    static constexpr const char* ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/popup/riruva.prefab";
    static constexpr const char* HINT_BUTTON_ASSET_PATH = "assets/vexlings/gui/dynamicallyloaded/hintbutton.prefab";

    static void EnsureRegistered();
};

} // namespace Vexlings::Game::Battlefield::GUI
