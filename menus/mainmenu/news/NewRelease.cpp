/*
 * Adds the item's title and shortened text to a card whose background the base pass has already
 * coloured; a part that is not linked is passed over.
 */
#include "menus/mainmenu/news/NewRelease.h"

#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {

NewRelease::NewRelease() = default;
NewRelease::~NewRelease() = default;

void NewRelease::PerformAdditionalMappings() {
    BaseNewsOnCanvas::PerformAdditionalMappings();
    const auto& news = News();
    if (!news) return;
    if (_title.alive()) _title->SetText(news->Name().value_or(""));
    // The text comes already cut by the base class, so the limit is kept in one place for the card
    // types.
    if (_content.alive()) _content->SetText(FormattedAndTruncatedContent());
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::NewRelease);
