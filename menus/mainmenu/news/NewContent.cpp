/*
 * Fills a card with the item's title and then either its picture or its shortened text, never
 * both, after the base pass has coloured the background. Parts that are not linked are passed
 * over.
 */
#include "menus/mainmenu/news/NewContent.h"

#include "menus/framework/widgets/UrlBasedImage.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {

NewContent::NewContent() = default;
NewContent::~NewContent() = default;

void NewContent::PerformAdditionalMappings() {
    BaseNewsOnCanvas::PerformAdditionalMappings();
    const auto& news = News();
    if (!news) return;
    if (_title.alive()) _title->SetText(news->Name().value_or(""));
    // The picture tells the news on its own; the text stands in for it when there is none.
    const bool picture = _image.alive() && !news->MainImageUrl.empty();
    // Set both ways rather than only switched off, so a card bound again to another item does not
    // keep the previous choice.
    if (_image.alive()) _image->gameObjectPtr()->SetActive(picture);
    if (picture) _image->LoadImage(news->MainImageUrl);
    if (_content.alive()) {
        // Without a live image the picture flag is false, so the text shows even when the item has
        // a picture address.
        _content->gameObjectPtr()->SetActive(!picture);
        if (!picture) _content->SetText(FormattedAndTruncatedContent());
    }
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::NewContent);
