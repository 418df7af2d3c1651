/*
 * Checks toggles that slide between an off and an on position: the plain one, one that can be
 * dragged, and a panel that is inactive while hidden. A toggle initialises itself in the first
 * frames, once its rectangle has a size, and a state set before that is stored and applied then.
 * The cases therefore run frames before they use a toggle, unless the early state is what they
 * test. After a change they let 0.3 seconds pass for the slide and compare the resting position.
 */
#include "ui/toolkit/controls/AnimatedToggle.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/controls/AppearingToggle.h"
#include "ui/toolkit/controls/DraggableToggle.h"

#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "engine/ui/events/PointerEventData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vexlings::Game::Menu::AnimatedToggle;
using Vexlings::Game::Menu::AppearingToggle;
using Vexlings::Game::Menu::DraggableToggle;
using Direction = AnimatedToggle::ToggleDirection;

class AnimatedToggleTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    template <class T = AnimatedToggle>
    vx::ObjectRef<T> MakeToggle(Engine::Vector2 size = {300, 100}, Direction direction = Direction::Left) {
        // The place is not zero, so the expected positions show that the travel is added to it:
        // sliding left by 300 from x = 10 ends at -290.
        auto rect = Element("Toggle", nullptr, size, {10, 20});
        auto toggle = rect->gameObject()->template AddComponent<T>();
        toggle->Direction = direction;
        return toggle;
    }
    Engine::Vector2 PositionOf(const vx::ObjectRef<Engine::RectTransform>& rect) { return rect->anchoredPosition(); }
};

TEST_F(AnimatedToggleTest, TheTravelComesFromTheSizeWhenTheSceneDataGivesNone) {
    struct Row {
        Direction direction;
        float onPos;
    };
    // Vertical directions travel by the height of 100 and horizontal ones by the width of 300. Top
    // and Right are positive, Bottom and Left negative.
    for (const Row& row : {Row{Direction::Top, 100}, Row{Direction::Left, -300}, Row{Direction::Bottom, -100}, Row{Direction::Right, 300}}) {
        SCOPED_TRACE(vx::EnumToString(row.direction));
        auto toggle = MakeToggle({300, 100}, row.direction);
        game->RunFrames(2);
        ASSERT_TRUE(toggle->IsInitialized());
        EXPECT_EQ(toggle->OffPos, 0.0f);
        EXPECT_EQ(toggle->OnPos, row.onPos);
        // Removes the toggle and runs a frame, so the next row starts without it.
        Engine::Destroy(toggle->gameObjectPtr());
        game->RunFrame();
    }
}

TEST_F(AnimatedToggleTest, AStateSetBeforeTheStartIsTheFirstStateTakenInFullOnce) {
    auto toggle = MakeToggle();
    auto label = toggle->gameObject()->AddComponent<Engine::RichText>();
    label->SetText("Open");
    toggle->_label = label;
    toggle->_toggledText = "Close";
    std::vector<bool> changes;
    // Records the value of each event, so both the number of changes and their order can be
    // checked.
    toggle->ToggleChange() += [&changes](bool on) { changes.push_back(on); };
    toggle->gameObject()->SetActive(false);
    // Setting the state of an inactive toggle activates it, but raises no event yet, as the toggle
    // has not initialised.
    toggle->SetToggled(true);
    EXPECT_TRUE(toggle->gameObject()->activeSelf()) << "activated so that it starts";
    EXPECT_TRUE(toggle->Toggled()) << "the stored first state";
    EXPECT_TRUE(changes.empty());
    game->RunFrames(2);
    // Initialisation applies the stored state once: one event, the toggled label text and the
    // slide.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(label->text(), "Close");
    RunSeconds(0.3);
    EXPECT_EQ(toggle->gameObject()->GetComponent<Engine::RectTransform>()->anchoredPosition(), Engine::Vector2(-290, 20));

    toggle->SetToggled(true);
    EXPECT_EQ(changes.size(), 1u) << "the same state again raises nothing";
    toggle->Toggle();
    RunSeconds(0.3);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(label->text(), "Open");
    // Switching off returns the toggle to the exact place it was given, 10, 20.
    EXPECT_EQ(toggle->gameObject()->GetComponent<Engine::RectTransform>()->anchoredPosition(), Engine::Vector2(10, 20));
}

TEST_F(AnimatedToggleTest, ASizelessLayoutPostponesTheInitialisationToALaterLateUpdate) {
    // With no width there is no travel to derive, so the toggle has to wait instead of settling
    // for a distance of zero.
    auto toggle = MakeToggle({0, 0});
    toggle->SetToggled(true);
    game->RunFrames(3);
    EXPECT_FALSE(toggle->IsInitialized());
    EXPECT_TRUE(toggle->Toggled()) << "the stored first state is read meanwhile";
    toggle->gameObject()->GetComponent<Engine::RectTransform>()->SetSizeDelta({200, 50});
    game->RunFrames(2);
    EXPECT_TRUE(toggle->IsInitialized());
    // The travel comes from the size found at initialisation: width 200 to the left gives -200.
    EXPECT_EQ(toggle->OnPos, -200.0f);
}

TEST_F(AnimatedToggleTest, DisablingResetsTheToggleWithoutEventOrSlide) {
    auto toggle = MakeToggle();
    game->RunFrames(2);
    toggle->SetToggled(true);
    RunSeconds(0.3);
    int changes = 0;
    // Attached after the toggle was switched on, so it would count only an event raised by the
    // disabling.
    toggle->ToggleChange() += [&changes](bool) { ++changes; };
    toggle->gameObject()->SetActive(false);
    EXPECT_FALSE(toggle->Toggled());
    EXPECT_EQ(changes, 0);
    // No frame has run since the object was disabled, so the position was set directly and not by
    // a slide.
    EXPECT_EQ(toggle->gameObject()->GetComponent<Engine::RectTransform>()->anchoredPosition(), Engine::Vector2(10, 20));
}

TEST_F(AnimatedToggleTest, ADraggedToggleSwitchesPastItsThresholdsAndFollowsTheFingerBetween) {
    // Rightwards with a width of 100, so the drag distance in units equals the percentage of the
    // travel.
    auto toggle = MakeToggle<DraggableToggle>({100, 40}, Direction::Right);
    game->RunFrames(2);
    auto rect = toggle->gameObject()->GetComponent<Engine::RectTransform>();
    Engine::PointerEventData drag;
    toggle->OnBeginDrag(drag);
    drag.delta = {30, 0};
    toggle->OnDrag(drag);
    EXPECT_FALSE(toggle->Toggled());
    // Below the switching point the toggle is still off and its x is the place plus the drag, 10 +
    // 30 = 40.
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(40, 20)) << "follows the finger";
    drag.delta = {10, 0};
    toggle->OnDrag(drag);
    EXPECT_TRUE(toggle->Toggled()) << "40 of 100 switches on";
    EXPECT_EQ(toggle->CurrentDrag(), 100.0f) << "the slide takes over";
    // Switching on moved the drag value from 40 to 100, so later movement counts from there: 100 -
    // 30 = 70 keeps it on, and a further 10 back gives 60 and switches it off. The two thresholds
    // differ, so small movements around one point do not flip the state back and forth.
    drag.delta = {-30, 0};
    toggle->OnDrag(drag);
    EXPECT_TRUE(toggle->Toggled()) << "70 still on";
    drag.delta = {-10, 0};
    toggle->OnDrag(drag);
    EXPECT_FALSE(toggle->Toggled()) << "back to 60 switches off";

    // A new drag makes the toggle ignore the next click, which belongs to the drag gesture. That
    // click also ends the suppression, so the second one toggles.
    toggle->OnBeginDrag(drag);
    Engine::PointerEventData click;
    toggle->OnPointerClick(click);
    EXPECT_FALSE(toggle->Toggled()) << "a click during a drag does not toggle";
    toggle->OnPointerClick(click);
    EXPECT_TRUE(toggle->Toggled());
}

TEST_F(AnimatedToggleTest, AnAppearingPanelIsInactiveWhileHiddenAndStaysWhenShownAgainInTime) {
    auto toggle = MakeToggle<AppearingToggle>({300, 100}, Direction::Left);
    game->RunFrames(2);
    EXPECT_FALSE(toggle->gameObject()->activeSelf()) << "hidden from its initialisation";
    EXPECT_FALSE(toggle->ActivableByClick);
    // For this kind the given place is the on position, so the off position lies one travel back:
    // 10 + 300 = 310.
    EXPECT_EQ(toggle->InitialPosition(), Engine::Vector2(310, 20)) << "the scene-data place is the shown one";
    toggle->Show();
    RunSeconds(0.3);
    EXPECT_TRUE(toggle->gameObject()->activeSelf());
    EXPECT_EQ(toggle->gameObject()->GetComponent<Engine::RectTransform>()->anchoredPosition(), Engine::Vector2(10, 20));
    toggle->Hide();
    game->RunFrames(2);
    // The hide has been running for only two frames. Its deactivation at the end of the slide must
    // be called off, or the panel would vanish during the 0.3 seconds that follow.
    toggle->Show();
    RunSeconds(0.3);
    EXPECT_TRUE(toggle->gameObject()->activeSelf()) << "shown again within the animation time";
    // Hidden without interruption, the panel does become inactive, so the check above did not pass
    // merely because deactivation never happens.
    toggle->Hide();
    RunSeconds(0.3);
    EXPECT_FALSE(toggle->gameObject()->activeSelf());
}

} // namespace
