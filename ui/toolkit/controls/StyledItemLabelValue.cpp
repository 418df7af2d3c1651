/*
 * Keeps the pair even when no label is alive; it is stored first because the label's text is read
 * from it.
 */
#include "ui/toolkit/controls/StyledItemLabelValue.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace Vexlings::Game::Battlefield::GUI {

void StyledItemLabelValue::Populate(NameIdPair pair) {
    _data = std::move(pair);
    if (TextCtrl.alive()) TextCtrl->SetText(_data.Name);
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::StyledItemLabelValue);
