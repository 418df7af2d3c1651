/*
 * Writes the bound news item's name into the card's title whenever the base card runs its
 * mappings.
 */
#include "menus/mainmenu/news/SpecialOfferNews.h"

#include "engine/core/FieldListCopy.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {

SpecialOfferNews::SpecialOfferNews() = default;
SpecialOfferNews::~SpecialOfferNews() = default;

void SpecialOfferNews::PerformAdditionalMappings() {
    BaseNewsOnCanvas::PerformAdditionalMappings();
    // An item without a name empties the title; without an item the old text stays.
    if (const auto& news = News(); news && _title.alive()) _title->SetText(news->Name().value_or(""));
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::SpecialOfferNews);
