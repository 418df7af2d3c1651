/*
 * Switches override sorting on the portrait's canvas on and off; either call can be repeated
 * freely and does nothing once the canvas is gone.
 */
#include "battle/interface/StarringHead.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/Canvas.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::StarringHead);

namespace Vexlings::Game::Battlefield::GUI {

StarringHead::StarringHead() = default;
StarringHead::~StarringHead() = default;

void StarringHead::PopUp() {
    if (_head.alive()) _head->SetOverrideSorting(true);
}

void StarringHead::Reset() {
    if (_head.alive()) _head->SetOverrideSorting(false);
}

} // namespace Vexlings::Game::Battlefield::GUI
