/*
 * Flips the panel only when its state differs from the wanted one, because Toggle reverses a state
 * and cannot set it.
 */
#include "ui/toolkit/controls/ToggleTriggerer.h"

#include "engine/core/FieldListCopy.h"


namespace Vexlings::Game::Battlefield::GUI {

void ToggleTriggerer::Refresh(bool isEnabled) {
    if (!_toggle.alive()) return;
    const bool wanted = _inverseRelationship ? !isEnabled : isEnabled;
    if (_toggle->Toggled() != wanted) _toggle->Toggle();
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::ToggleTriggerer);
