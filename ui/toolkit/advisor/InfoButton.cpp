/*
 * Passes a tap on to the advisor with the linked hint, and ignores it once that hint is gone.
 */
#include "ui/toolkit/advisor/InfoButton.h"

#include "ui/toolkit/advisor/Riruva.h"

#include "engine/core/FieldListCopy.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::InfoButton);

namespace Vexlings::Game::Battlefield::GUI {

void InfoButton::OnPointerClick(Engine::PointerEventData&) {
    if (_hint.alive()) Riruva::Show(_hint.get());
}

} // namespace Vexlings::Game::Battlefield::GUI
