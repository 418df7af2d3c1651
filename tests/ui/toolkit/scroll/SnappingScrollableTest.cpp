/*
 * Drives a horizontal carousel that scales its cards by their distance from a snap point and moves
 * the selected card onto that point. The fixture lays out cards 240 units apart, gives each a
 * player with ids from 100 up, joins them to the carousel as their radio group and logs selection
 * changes by card name. The tests then move cards by hand, select by entity or send drag events,
 * and let frames run so that the carousel can glide. Positions are compared along x.
 */
#include "ui/toolkit/scroll/SnappingScrollable.h"

#include "ui/toolkit/controls/EntityMappedControl.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "models/staticdata/Race.h"

#include "base/errors/Exception.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/layout/LayoutElement.h"
#include "models/player/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using GUI::ScrollDirection;
using GUI::SnappingScrollable;
using Vexlings::Models::Player;

// A minimal concrete card for players, enough to carry an entity and to join the carousel as a
// selectable member.
class FriendCard final : public Engine::ComponentBase<FriendCard, GUI::EntityMappedControl<Player>> {};

constexpr float kCard = 240.0f;

// Holds the carousel's content, its cards in layout order and the log of selections. MakeCarousel
// appends to the card list, so a test that builds a second carousel has to clear it first.
class SnappingScrollableTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // A horizontal carousel of `count` cards side by side; the snap point sits on the third card.
    vx::ObjectRef<SnappingScrollable> MakeCarousel(int count, bool wrapAround) {
        auto view = Panel("Carousel", nullptr, {960, 300});
        view->gameObject()->SetActive(false);
        content = Element("Content", view->gameObjectPtr(), {0, 0});
        for (int i = 0; i < count; ++i) {
            // Card i starts at x = 240 x i, so five cards stand at 0, 240, 480, 720 and 960.
            auto card = Panel("Card" + std::to_string(i), content->gameObjectPtr(), {kCard, kCard}, {kCard * i, 0});
            auto layout = card->gameObject()->AddComponent<Engine::LayoutElement>();
            layout->SetPreferredWidth(kCard);
            layout->SetPreferredHeight(kCard);
            auto player = std::make_shared<Player>();
            player->SetId(100 + i);
            player->SetName("Friend" + std::to_string(i));
            // Inside the loop this name means the card's control and hides the carousel's panel,
            // which is back in scope after the loop.
            auto view = card->gameObject()->AddComponent<FriendCard>();
            view->SetRelatedEntity(player);
            cards.push_back(card->gameObject()->GetComponent<Engine::RectTransform>());
        }
        auto carousel = view->gameObject()->AddComponent<SnappingScrollable>();
        carousel->Content = content;
        carousel->Direction = ScrollDirection::Horizontal;
        carousel->WrapAround = wrapAround;
        // 2 x 240 = 480 is the starting x of card 2, which therefore begins with no distance to
        // cover.
        carousel->SnapPoint = 2 * kCard;
        for (auto& card : cards) card->gameObject()->GetComponent<FriendCard>()->SetRadioGroup(carousel.get());
        // A cleared selection arrives as a null element and is logged as "none". The log also
        // takes in the selection made at start, so tests that compare it empty it first.
        carousel->SelectionChanged().Add(vx::Delegate<void(Engine::RectTransform*)>::FromCallable(
            "log", [this](Engine::RectTransform* rect) { selections.push_back(rect ? rect->gameObject()->name() : "none"); }));
        view->gameObject()->SetActive(true);
        game->RunFrames(2);
        return carousel;
    }
    // The result is signed: positive while the card is still before the snap point, negative once
    // it is past it. Callers that only want nearness take the absolute value.
    static float Distance(const SnappingScrollable& carousel, const Engine::RectTransform& card) {
        return carousel.RelativeSnapPoint() - card.anchoredPosition().x;
    }
    float PreferredWidth(int i) const { return cards[i]->gameObject()->GetComponent<Engine::LayoutElement>()->preferredWidth(); }

    vx::ObjectRef<Engine::RectTransform> content;
    std::vector<vx::ObjectRef<Engine::RectTransform>> cards;
    std::vector<std::string> selections;
};

TEST_F(SnappingScrollableTest, TheMiddleCardIsSelectedAtStartWithWrapAroundAndTheFirstWithout) {
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrap-around" : "bounded");
        // The cards of the previous round are destroyed. Left in the list, they would be joined to
        // the new carousel as if they were its own.
        cards.clear();
        auto carousel = MakeCarousel(5, wrap);
        ASSERT_TRUE(carousel->SelectedEntity());
        // With five cards the middle one has index 2 and so id 102; the first has id 100.
        EXPECT_EQ(carousel->SelectedEntity()->Id(), wrap ? 102 : 100);
        EXPECT_TRUE(carousel->SelectedButton()->Selected());
        Engine::Destroy(vx::ObjectRef<Engine::SceneObject>(carousel->gameObjectPtr()));
        game->RunFrames(1);
    }
}

TEST_F(SnappingScrollableTest, CardsShrinkWithTheirDistanceFromTheSnapPointOnEachSide) {
    auto carousel = MakeCarousel(5, false);
    carousel->SetCurrentScroll(0.0f);
    EXPECT_FLOAT_EQ(PreferredWidth(2), kCard);
    // 150 before the snap point: the 200-unit side, 0.5 + 0.5 x (1 - 0.75).
    cards[1]->SetAnchoredPosition({2 * kCard - 150.0f, 0});
    // 400 past it: the 400-unit side, the minimum.
    cards[3]->SetAnchoredPosition({2 * kCard + 400.0f, 0});
    // Setting the same scroll again makes the carousel work out the widths for the cards moved by
    // hand. They are read with no frame in between: 0.625 x 240 = 150 and 0.5 x 240 = 120.
    carousel->SetCurrentScroll(0.0f);
    EXPECT_FLOAT_EQ(PreferredWidth(1), 0.625f * kCard);
    EXPECT_FLOAT_EQ(PreferredWidth(3), 0.5f * kCard);
}

TEST_F(SnappingScrollableTest, ASelectedCardGlidesToTheSnapPointAtTheMaximumSpeed) {
    auto carousel = MakeCarousel(5, false);
    // Card 2 is selected and given a second to settle, so that the glide measured below starts
    // from a known place.
    carousel->SetSelectedEntity(carousel->GetButton(102, true)->RelatedVexlingsEntity());
    RunSeconds(1.0);
    cards[2]->SetAnchoredPosition({2 * kCard + 500.0f, 0});
    // 500 units at 800 a second: about 0.63 s.
    RunSeconds(0.55);
    // After 0.55 s at most 440 of the 500 units are covered, leaving about 60. The further 0.15 s
    // passes the 0.625 s needed, so the card must have arrived.
    EXPECT_GT(std::abs(Distance(*carousel, *cards[2])), 1.0f);
    RunSeconds(0.15);
    EXPECT_LT(std::abs(Distance(*carousel, *cards[2])), 1.0f);
    // A player that no card shows cannot be selected, and the carousel answers with an exception
    // instead of keeping quiet.
    EXPECT_THROW(carousel->SetSelectedEntity(std::make_shared<Player>()), vx::InvalidOperationException);
}

TEST_F(SnappingScrollableTest, ADragKeepsTheSelectionUntilItEndsThenTheCentredCardIsSelectedAndSnapped) {
    auto carousel = MakeCarousel(5, false);
    // Building the carousel already selected the first card; dropping that entry leaves the
    // changes caused by the drag.
    selections.clear();
    Engine::PointerEventData pointer;
    carousel->OnBeginDrag(pointer);
    // Four moves of -50 shift the cards 200 to the left. From their laid-out places, Friend3 goes
    // from 720 to 520, 40 past the snap point at 480, while Friend2 ends at 280, 200 before it.
    // Friend3 is thus the nearest when the drag ends.
    for (int step = 0; step < 4; ++step) {
        pointer.delta = {-50.0f, 0.0f};
        carousel->OnDrag(pointer);
        game->RunFrames(1);
    }
    // Code cannot change the selection during the drag.
    carousel->SetSelectedEntity(carousel->GetButton(104, true)->RelatedVexlingsEntity());
    EXPECT_EQ(carousel->SelectedEntity()->Id(), 100);
    carousel->OnEndDrag(pointer);
    // A single entry shows that neither the cards passing by nor the attempt to select Friend4
    // raised a change, and that the old selection was not first reported as cleared.
    EXPECT_EQ(selections, (std::vector<std::string>{"Friend3"}));
    RunSeconds(0.5);
    EXPECT_LT(std::abs(Distance(*carousel, *cards[3])), 1.0f);
}

// A card is found by its entity's id, whichever object stands for the entity; nothing without an
// entity, for another kind of entity, or without content.
TEST_F(SnappingScrollableTest, FindChildFindsTheCardOfAnEntityById) {
    auto carousel = MakeCarousel(4, false);
    auto same = std::make_shared<Player>();
    same->SetId(102);
    EXPECT_EQ(carousel->FindChild(same), cards[2]->gameObjectPtr());
    auto stranger = std::make_shared<Player>();
    stranger->SetId(7);
    EXPECT_EQ(carousel->FindChild(stranger), nullptr);
    EXPECT_EQ(carousel->FindChild(std::shared_ptr<Player>()), nullptr);
    auto race = std::make_shared<Vexlings::Models::Race>();
    // The race has the id of card 2's player, so a search by id alone would wrongly return that
    // card.
    race->SetId(102);
    EXPECT_EQ(carousel->FindChild(race), nullptr) << "no card shows races";
    carousel->Content.reset();
    EXPECT_EQ(carousel->FindChild(same), nullptr);
}

TEST_F(SnappingScrollableTest, AnEmptyCarouselShowsItsPlaceholderAndSelectsNothing) {
    auto view = Panel("Carousel", nullptr, {960, 300});
    view->gameObject()->SetActive(false);
    auto placeholder = Element("Nobody");
    // Hidden at first, so that seeing it active later proves that the carousel switched it on.
    placeholder->gameObject()->SetActive(false);
    auto carousel = view->gameObject()->AddComponent<SnappingScrollable>();
    carousel->Content = Element("Content", view->gameObjectPtr(), {0, 0});
    carousel->_emptyCollectionPlaceholder = placeholder->gameObject();
    view->gameObject()->SetActive(true);
    game->RunFrames(2);
    EXPECT_TRUE(placeholder->gameObject()->activeSelf());
    EXPECT_EQ(carousel->SelectedElement(), nullptr);
    EXPECT_TRUE(carousel->CheckForPlaceholderNeed());
}

} // namespace
