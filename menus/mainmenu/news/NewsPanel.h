#pragma once
// The island's news ticker: one card per recent news item, stacked in a strip one card high apart,
// that scrolls by itself to the next card at a steady interval of game time and wraps round; its
// background takes the colour of the card being shown. Built once, when the ticker wakes; it does
// not follow later changes of the news.

#include "runtime/TimeBasedPeriodicOperation.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <memory>
#include <optional>

namespace Engine {
class Image;
class RectTransform;
}
namespace Vexlings::Models {
class News;
}
namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas {
class BaseNewsOnCanvas;
}

namespace Vexlings::Game::Menu {

class NewsPanel final : public Engine::ComponentBase<NewsPanel, Engine::Component> {
public:
    using Card = Battlefield::GUI::Controls::EntityMapped::NewsOnCanvas::BaseNewsOnCanvas;

    template <class V>
    static void Fields(V& v) {
        v.Link("_canvasBackground", &NewsPanel::_canvasBackground);
        v.Value("_newsHeight", &NewsPanel::_newsHeight);
        v.Value("_scrollTime", &NewsPanel::_scrollTime);
        v.Value("_scrollInterval", &NewsPanel::_scrollInterval);
    }

    // The card shown now, by the strip's height; none without cards.
    int CurrentNewsIndex() const;
    Card* CurrentNews() const;
    // Moves the strip one card on (up: towards the later cards), wrapping round at its end; with at
    // most one card nothing moves.
    void ScrollNews(bool scrollUp);
    int CardCount() const;

    void Awake() override;
    void Update() override;

private:
    float Height() const;
    void SetHeight(float height);
    void LayOutCards();

    vx::ObjectRef<Engine::Image> _canvasBackground;
    float _newsHeight = 5.0f;
    float _scrollTime = 1.0f;
    float _scrollInterval = 5.0f;
    std::optional<Utils::TimeBasedPeriodicOperation> _scrollTimer;
};

} // namespace Vexlings::Game::Menu
