#include "ui/toolkit/buttons/VexlingsButtonWithHotkey.h"

#include "engine/core/FieldListCopy.h"
#include "engine/input/Input.h"

namespace Vexlings::Game::Battlefield::GUI {

bool VexlingsButtonWithHotkey::ModifierHeld() const {
    return HotkeyModifier == Engine::KeyCode::None || Engine::Input::GetKey(HotkeyModifier);
}

void VexlingsButtonWithHotkey::CheckForHotkeys() {
    if (Hotkey == Engine::KeyCode::None || !IsInteractable()) return;
    if (!Engine::Input::GetKeyDown(Hotkey) || !ModifierHeld()) return;
    // A fresh pointer event: the throttle, the phase and the sound apply as to a click.
    Engine::PointerEventData fresh;
    OnPointerClick(fresh);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::VexlingsButtonWithHotkey);
