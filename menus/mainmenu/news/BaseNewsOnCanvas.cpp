/*
 * Binds the look shared by the ticker's cards to their news item. Awake finds the card's own
 * image, and the mapping pass then settles the card's colour and paints it there. Derived cards
 * run this pass first and fill their own parts afterwards, taking the shortened text from here.
 */
#include "menus/mainmenu/news/BaseNewsOnCanvas.h"

#include "assets/ResourceManager.h"
#include "assets/looks/NewsResources.h"

#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {

void BaseNewsOnCanvas::Awake() {
    _background = gameObjectPtr()->GetComponent<Engine::Image>();
    EntityMappedControl<Models::News>::Awake();
}

Engine::Color BaseNewsOnCanvas::BackgroundColor() const {
    return _background.alive() ? _background->color() : GetCustomBackgroundColor();
}

void BaseNewsOnCanvas::SetBackgroundColor(Engine::Color value) {
    if (_background.alive()) _background->SetColor(value);
}

std::string BaseNewsOnCanvas::FormattedAndTruncatedContent() const {
    if (!News()) return {};
    const std::string& content = News()->FormattedContent();
    // A content of 620 keeps its first 500, while one of 80 comes back whole because the smaller
    // of the two lengths is used.
    return content.substr(0, std::min(MAX_CONTENT_LENGTH, content.size()));
}

void BaseNewsOnCanvas::PerformAdditionalMappings() {
    const auto& news = News();
    if (!news) return;
    // A card left without a colour of its own keeps its category's for the rest of its life.
    if (_backgroundColor == Engine::Color::clear() && AssetsDatabase::ResourceManager::IsCurrentlyInstanced()) {
        const auto& resources = AssetsDatabase::ResourceManager::Singleton()->News();
        if (resources.alive())
            if (auto found = resources->CategoryColors.find(news->Category); found != resources->CategoryColors.end())
                _backgroundColor = found->second;
    }
    // Read through the virtual getter, so a derived card can supply a colour other than
    // _backgroundColor.
    SetBackgroundColor(GetCustomBackgroundColor());
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas
