/*
 * Copies the linked icon's stored division into the text on this object. The icon stores a new
 * division before its animation starts, so Refresh can already show it during the pulse.
 */
#include "menus/ranked/RankedDivisionText.h"

#include "menus/ranked/RankedDivisionIcon.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

void RankedDivisionText::Refresh() {
    if (!_divisionIcon.alive()) return;
    if (auto text = gameObject()->GetComponent<Engine::RichText>(); text.alive()) text->SetText(_divisionIcon->CurrentDivision());
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
