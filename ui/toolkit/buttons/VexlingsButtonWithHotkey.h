#pragma once
// A standard button that a key (with an optional modifier held) clicks as a pointer would.

#include "ui/toolkit/buttons/VexlingsButton.h"

#include "engine/input/KeyCode.h"

namespace Vexlings::Game::Battlefield::GUI {

class VexlingsButtonWithHotkey : public Engine::ComponentBase<VexlingsButtonWithHotkey, VexlingsButton> {
public:
    Engine::KeyCode Hotkey = Engine::KeyCode::None;
    Engine::KeyCode HotkeyModifier = Engine::KeyCode::None;

    template <class V>
    static void Fields(V& v) {
        VexlingsButton::Fields(v);
        v.Value("Hotkey", &VexlingsButtonWithHotkey::Hotkey);
        v.Value("HotkeyModifier", &VexlingsButtonWithHotkey::HotkeyModifier);
    }

    // In place of breathing, each frame.
    void Update() override { CheckForHotkeys(); }

protected:
    virtual void CheckForHotkeys();
    bool ModifierHeld() const;
};

} // namespace Vexlings::Game::Battlefield::GUI
