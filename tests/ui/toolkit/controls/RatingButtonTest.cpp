/*
 * Checks that a press on a star bar becomes a stepped rating with a matching fill, and that a
 * triggerer toggles a panel along with its own object's active state. The rating fixture places
 * the bar at a known spot on the screen and counts change events. Presses go straight to the
 * control's handler, so their position alone decides the value.
 */
#include "ui/toolkit/controls/RatingButton.h"

#include "ui/toolkit/controls/ToggleTriggerer.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/events/PointerEventData.h"

#include <gtest/gtest.h>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using GUI::RatingButton;

class RatingButtonTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // Five stars 500 wide in the middle of the 960x540 screen, filled from the left.
    vx::ObjectRef<RatingButton> MakeRating() {
        background = Panel("Stars", nullptr, {500, 100});
        background->gameObject()->SetActive(false);
        filled = Panel("Filled", background->gameObjectPtr(), {500, 100});
        filled->SetFillMethod(Engine::Image::FillMethod::Horizontal);
        filled->SetFillOrigin(0);
        auto rating = background->gameObject()->AddComponent<RatingButton>();
        rating->_backgroundImage = background;
        rating->_filledImage = filled;
        rating->_useFixedSteps = true;
        rating->ValueChanged.Add(vx::Delegate<void(RatingButton*)>::FromCallable("count", [this](RatingButton*) { ++changes; }));
        background->gameObject()->SetActive(true);
        game->RunFrames(1);
        return rating;
    }
    // The bar, 500 wide on a 960 screen, starts at x = (960 - 500) / 2 = 230, so a share of 0.42
    // presses at 230 + 210 = 440, at mid-height 270.
    void PressAt(RatingButton& rating, float share) {
        Engine::PointerEventData press;
        press.position = {230.0f + 500.0f * share, 270.0f};
        rating.OnPointerDown(press);
    }

    vx::ObjectRef<Engine::Image> background, filled;
    int changes = 0;
};

TEST_F(RatingButtonTest, APressRatesInProportionRoundedUpToTheStepAndClamped) {
    auto rating = MakeRating();
    EXPECT_FALSE(filled->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(background->color().a, 0.25f);
    // Over five stars, 0.42 gives 2.1 and rounds up to 3, 0.05 gives 0.25 and so 1, and 0.99 gives
    // 4.95 and so 5. The fills are 0.6, 0.2 and 1.
    const struct {
        float share;
        float value;
    } cases[] = {{0.42f, 3.0f}, {0.05f, 1.0f}, {0.99f, 5.0f}};
    for (const auto& c : cases) {
        PressAt(*rating, c.share);
        // Must stop the test when there is no value, because the next line dereferences the
        // optional.
        ASSERT_TRUE(rating->CurrentValue()) << c.share;
        EXPECT_FLOAT_EQ(*rating->CurrentValue(), c.value);
        EXPECT_FLOAT_EQ(filled->fillAmount(), c.value / 5.0f);
        EXPECT_TRUE(filled->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(background->color().a, 1.0f);
    }
    // Outside the stars nothing changes; the same rating twice is one change.
    changes = 0;
    Engine::PointerEventData outside;
    outside.position = {10.0f, 10.0f};
    rating->OnPointerDown(outside);
    // The last case left the rating at 5, so 2 is a real change; a total of 1 leaves no room for
    // an event from the outside press or the repeat.
    rating->SetCurrentValue(2.0f);
    rating->SetCurrentValue(2.0f);
    EXPECT_EQ(changes, 1);
    rating->SetCurrentValue(std::nullopt);
    EXPECT_FALSE(filled->gameObject()->activeSelf());
}

TEST_F(RatingButtonTest, AToggleTriggererSlidesItsPanelWithItsObject) {
    auto panel = Element("Panel")->gameObject()->AddComponent<Vexlings::Game::Menu::AnimatedToggle>();
    // One panel serves both rounds: the direct triggerer turns it on when shown and off when
    // hidden, the inverse one off when shown and on when hidden.
    for (bool inverse : {false, true}) {
        auto holder = Element(inverse ? "Inverse" : "Direct");
        holder->gameObject()->SetActive(false);
        auto triggerer = holder->gameObject()->AddComponent<GUI::ToggleTriggerer>();
        triggerer->_toggle = panel;
        triggerer->_inverseRelationship = inverse;
        holder->gameObject()->SetActive(true);
        EXPECT_EQ(panel->Toggled(), !inverse);
        holder->gameObject()->SetActive(false);
        EXPECT_EQ(panel->Toggled(), inverse);
    }
}

} // namespace
