#include "ui/toolkit/advisor/HelpButton.h"

#include "engine/core/FieldListCopy.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::HelpButton);
