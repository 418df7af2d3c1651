#include "ui/toolkit/controls/ToggleTriggerer.h"

#include "engine/core/ReferenceMap.h"

namespace Vexlings::Game::Battlefield::GUI {

void ToggleTriggerer::RemapReferences(const Engine::ReferenceMap& map) { map.Remap(_toggle); }

void ToggleTriggerer::Refresh(bool isEnabled) {
    if (!_toggle.alive()) return;
    const bool wanted = _inverseRelationship ? !isEnabled : isEnabled;
    if (_toggle->Toggled() != wanted) _toggle->Toggle();
}

} // namespace Vexlings::Game::Battlefield::GUI
