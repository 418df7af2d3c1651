#include "ui/toolkit/controls/StyledItemLabelValue.h"

#include "engine/core/ReferenceMap.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace Vexlings::Game::Battlefield::GUI {

StyledItemLabelValue::StyledItemLabelValue(const StyledItemLabelValue& other)
    : ComponentBase(other), TextCtrl(other.TextCtrl), ButtonCtrl(other.ButtonCtrl), _data(other._data) {}

void StyledItemLabelValue::Populate(NameIdPair pair) {
    _data = std::move(pair);
    if (TextCtrl.alive()) TextCtrl->SetText(_data.Name);
}

void StyledItemLabelValue::RemapReferences(const Engine::ReferenceMap& map) {
    map.Remap(TextCtrl);
    map.Remap(ButtonCtrl);
}

} // namespace Vexlings::Game::Battlefield::GUI
