#pragma once
// A card of the island's news ticker, bound to one news item: its own image is its background,
// tinted with the card's colour (the news category's colour unless the card has one of its own),
// which the ticker also takes while the card is shown. A card may be meant to go once shown.

#include "models/news/News.h"
#include "ui/toolkit/controls/EntityMappedControl.h"

#include "base/types/ObjectRef.h"
#include "engine/core/math/Color.h"
#include "engine/ui/Image.h"

#include <cstddef>
#include <string>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {

class BaseNewsOnCanvas : public EntityMappedControl<Models::News> {
public:
    // The longest content a card shows, in characters.
    static constexpr std::size_t MAX_CONTENT_LENGTH = 500;

    template <class V>
    static void Fields(V& v) {
        EntityMappedControl<Models::News>::Fields(v);
        v.Value("_backgroundColor", &BaseNewsOnCanvas::_backgroundColor);
        v.Value("_destroyAfterBeingShown", &BaseNewsOnCanvas::_destroyAfterBeingShown);
    }

    const std::shared_ptr<Models::News>& News() const { return RelatedEntity(); }
    // The background's colour, or the card's own colour without a background.
    Engine::Color BackgroundColor() const;
    void SetBackgroundColor(Engine::Color value);
    // The content as rich text, cut after MAX_CONTENT_LENGTH characters.
    std::string FormattedAndTruncatedContent() const;
    bool DestroyAfterBeingShown() const noexcept { return _destroyAfterBeingShown; }

    void Awake() override;

protected:
    virtual Engine::Color GetCustomBackgroundColor() const { return _backgroundColor; }
    void PerformAdditionalMappings() override;

private:
    vx::ObjectRef<Engine::Image> _background;
    Engine::Color _backgroundColor = Engine::Color::clear();
    bool _destroyAfterBeingShown = false;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas
