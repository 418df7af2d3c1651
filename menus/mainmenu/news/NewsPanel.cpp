/*
 * Builds a strip of news cards and moves it so that one card at a time is in view. Awake creates
 * the cards from the category templates and lays them out, and Update asks for a scroll whenever
 * the timer is due. The strip's height is the only record of which card is shown: indices are
 * computed from it, so whatever reorders or removes children must correct the height and lay the
 * cards out again. Wrapping is done by moving a card to the other end just before the move starts.
 */
#include "menus/mainmenu/news/NewsPanel.h"

#include "menus/mainmenu/news/BaseNewsOnCanvas.h"

#include "assets/ResourceManager.h"
#include "assets/looks/NewsResources.h"
#include "data/Cache.h"
#include "models/news/News.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Menu {

namespace {

NewsPanel::Card* CardOf(const vx::ObjectRef<Engine::SceneObject>& child) {
    return child.alive() ? child->GetComponent<NewsPanel::Card>().get() : nullptr;
}

} // namespace

void NewsPanel::Awake() {
    // Created before the early return below, so the strip still scrolls any children it already
    // has when no news can be loaded.
    _scrollTimer.emplace(_scrollInterval, Utils::TimeBasedPeriodicOperation::TimeMode::ScaledTime);
    if (!Models::Caching::Cache::IsInitialized() || !AssetsDatabase::ResourceManager::IsCurrentlyInstanced()) return;
    const auto& resources = AssetsDatabase::ResourceManager::Singleton()->News();
    for (const auto& news : Models::Caching::Cache::Manager().GetRecentNews<Models::News>(10)) {
        if (!news) throw vx::ArgumentNullException("news");
        if (!resources.alive()) break;
        const auto found = resources->Templates.find(news->Category);
        // A category without a live template is passed over, so there may be fewer cards than
        // items; a null item, by contrast, stops the build with an exception.
        if (found == resources->Templates.end() || !found->second.alive()) continue;
        auto card = Engine::Instantiate(*found->second, gameObjectPtr(), false);
        if (auto view = card->GetComponent<Card>()) view->SetRelatedEntity(news);
    }
    LayOutCards();
}

void NewsPanel::Update() {
    if (_scrollTimer && _scrollTimer->IsTimeToExecute()) ScrollNews(true);
}

int NewsPanel::CardCount() const { return gameObjectPtr()->childCount(); }

// Height and SetHeight prefer the same coordinate, the anchored position when there is a
// RectTransform and the local position otherwise, so a value read by one can be written back by
// the other.
float NewsPanel::Height() const {
    auto rect = gameObjectPtr()->GetComponent<Engine::RectTransform>();
    return rect ? rect->anchoredPosition().y : gameObjectPtr()->transform().localPosition().y;
}

void NewsPanel::SetHeight(float height) {
    if (auto rect = gameObjectPtr()->GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, height});
        return;
    }
    auto position = gameObjectPtr()->transform().localPosition();
    position.y = height;
    gameObjectPtr()->transform().SetLocalPosition(position);
}

// Each card sits one card height below the one before, so that raising the strip by that height
// brings the next one into view.
void NewsPanel::LayOutCards() {
    for (int i = 0; i < CardCount(); ++i) {
        auto child = gameObjectPtr()->GetChild(i);
        // With a card height of 5 the third card sits at -10 and comes into view when the strip
        // stands at 10.
        if (auto rect = child->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, -_newsHeight * static_cast<float>(i)});
    }
}

// Rounds to the nearest card, so during a move the index changes halfway: with a card height of 5,
// a strip at 12 gives 2 and one at 13 gives 3.
int NewsPanel::CurrentNewsIndex() const { return static_cast<int>(std::lround(Height() / _newsHeight)); }

NewsPanel::Card* NewsPanel::CurrentNews() const {
    const int index = CurrentNewsIndex();
    // The strip can stand outside the range of its cards, or have none, and then there is no
    // current card.
    if (index < 0 || index >= CardCount()) return nullptr;
    return CardOf(gameObjectPtr()->GetChild(index));
}

void NewsPanel::ScrollNews(bool scrollUp) {
    const int count = CardCount();
    if (count <= 1) return;
    auto rect = gameObjectPtr()->GetComponent<Engine::RectTransform>();
    if (!rect) return;
    // A move still running ends where it was going before the next one starts.
    Engine::Tweens::Kill(rect.get(), true);
    const int currentIndex = CurrentNewsIndex();
    // Held by reference because the reordering below changes indices; this is the card being left,
    // which OnComplete may remove.
    vx::ObjectRef<Engine::SceneObject> remembered = gameObjectPtr()->GetChild(std::clamp(currentIndex, 0, count - 1));
    const float height = Height();
    // With three cards of height 5 the last is shown at 10, above the limit of 9.9. The first card
    // goes to the end and the strip drops to 5, where the same card is still in view, and the move
    // then runs back up to 10. The 0.1 absorbs rounding in the height.
    if (scrollUp && height > _newsHeight * static_cast<float>(count) - _newsHeight - 0.1f) {
        gameObjectPtr()->GetChild(0)->SetAsLastSibling();
        SetHeight(height - _newsHeight);
        LayOutCards();
    } else if (!scrollUp && height < 0.1f) {
        gameObjectPtr()->GetChild(count - 1)->SetAsFirstSibling();
        SetHeight(height + _newsHeight);
        LayOutCards();
    }
    const float target = Height() + (scrollUp ? _newsHeight : -_newsHeight);
    vx::ObjectRef<NewsPanel> self(this);
    auto move = Engine::Tweens::AnchoredMoveTo(*rect, {rect->anchoredPosition().x, target}, _scrollTime);
    move->SetEase(Engine::Ease::OutBounce);
    move->OnStart([self] {
        if (!self.alive()) return;
        if (Card* current = self->CurrentNews(); current && self->_canvasBackground.alive())
            self->_canvasBackground->SetColor(current->BackgroundColor());
    });
    move->OnComplete([self, remembered] {
        if (!self.alive() || !remembered.alive()) return;
        Card* card = CardOf(remembered);
        if (!card || !card->DestroyAfterBeingShown()) return;
        // The shown card must not jump when one before it leaves the strip.
        int leaving = 0;
        while (leaving < self->CardCount() && self->gameObjectPtr()->GetChild(leaving) != remembered) ++leaving;
        // Removing an earlier card shifts the later ones up a place. With cards of height 5 and
        // the second one shown at 5, losing the first brings the strip to 0, where the shown card
        // is now laid out.
        if (leaving < self->CurrentNewsIndex()) self->SetHeight(self->Height() - self->_newsHeight);
        // Detached before it is destroyed, so the layout below no longer counts it, whenever the
        // destruction takes effect.
        remembered->SetParent(nullptr);
        Engine::Destroy(remembered.get());
        self->LayOutCards();
    });
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::NewsPanel);
