/*
 * Checks how pointer, touch and key input is routed to UI objects: which object is hit, which
 * handlers are called and in what order, and what becomes selected. Tests place panels and buttons
 * at known canvas points, run a frame, and then either ask UiAutomation what lies at a point or
 * queue input and flush it. Results are gathered by click counters and by a recorder component
 * that keeps the event names in order of arrival. Several tests build each step on the pointer
 * position or the counts left by the step before, so their steps cannot be reordered freely.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/PointerEventData.h"

#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// Writes down every pointer event it gets.
class EventRecorder final : public ComponentBase<EventRecorder>,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler {
public:
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    // The click count goes into the name, so a double click shows as "click1" followed by
    // "click2".
    void OnPointerClick(PointerEventData& e) override { events.push_back("click" + std::to_string(e.clickCount)); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin-drag"); }
    // Drags are counted apart from the other events because their number depends on how many steps
    // the pointer takes; in the list they would make an exact comparison brittle.
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { events.push_back("end-drag"); }

    std::vector<std::string> events;
    int drags = 0;
};

class EventSystemTest : public UiTest::UiTestScene {
protected:
    // The counter is captured by reference and must outlive every click on the button; the tests
    // pass a local declared before it.
    vx::ObjectRef<Button> MakeButton(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                     int& clicks) {
        auto image = Panel(name, parent, size, position);
        auto button = image->gameObject()->AddComponent<Button>();
        button->onClick().AddListener([&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(EventSystemTest, ACanvasBringsAnEventSystemAndAClickNeedsPressAndReleaseOnTheSameHandler) {
    ASSERT_NE(EventSystem::current(), nullptr);
    int okClicks = 0, cancelClicks = 0;
    // The buttons span -130 to -30 and 30 to 130, so they do not overlap and each press has one
    // possible target.
    auto ok = MakeButton("OK", nullptr, {100, 40}, {-80, 0}, okClicks);
    auto cancel = MakeButton("Cancel", nullptr, {100, 40}, {80, 0}, cancelClicks);
    driver.RunFrame();

    Click(*ok->gameObject());
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 0);

    // Pressed on OK, released on Cancel: neither clicks.
    UiAutomation::QueuePress(CenterOf(*ok->gameObject()));
    Flush();
    UiAutomation::QueueRelease(CenterOf(*cancel->gameObject()));
    Flush();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 0);

    // A finger works as the mouse does.
    Vector2 at = CenterOf(*cancel->gameObject());
    // Both touch phases are queued before a single flush, so a tap that begins and ends at once
    // still has to count as a click.
    Input::QueueTouch(0, TouchPhase::Began, at);
    Input::QueueTouch(0, TouchPhase::Ended, at);
    Flush();
    EXPECT_EQ(cancelClicks, 1);

    // A button that is not interactable swallows the click without acting.
    cancel->SetInteractable(false);
    // The count stays at the 1 left by the touch.
    Click(*cancel->gameObject());
    EXPECT_EQ(cancelClicks, 1);
}

TEST_F(EventSystemTest, TheTopmostRaycastTargetTakesThePointer) {
    // A second canvas sorted in front, with a panel over the middle of the screen.
    auto front = SceneObject::Create("Front");
    front->AddComponent<RectTransform>();
    // Order 5 puts this canvas in front of the one the fixture's panels go to when no parent is
    // given.
    front->AddComponent<Canvas>()->SetSortingOrder(5);
    driver.RunFrame();

    auto back = Panel("Back", nullptr, {300, 200});
    auto cover = Panel("Cover", front.get(), {100, 100});
    auto later = Panel("Later", nullptr, {60, 60}, {-120, 0});
    auto earlier = Panel("Earlier", nullptr, {60, 60}, {-120, 0});
    // Later was created first, so without this move Earlier would be the last sibling and lie on
    // top of it.
    later->gameObject()->SetAsLastSibling();
    driver.RunFrame();
    // Takes a point relative to the canvas centre and gives the name of the object hit, or
    // "(none)", so that a miss can be compared like any other result.
    auto hitAt = [&](Vector2 canvasPoint) {
        auto hit = UiAutomation::HitAt(Screen(canvasPoint));
        return hit.alive() ? hit->name() : std::string("(none)");
    };
    EXPECT_EQ(hitAt({0, 0}), "Cover") << "a canvas sorted in front";
    // Cover reaches from -50 to 50, so x = 100 is past its edge but still on Back, which reaches
    // to 150.
    EXPECT_EQ(hitAt({100, 0}), "Back");
    EXPECT_EQ(hitAt({-120, 0}), "Later") << "the later sibling draws on top";
    // Back ends at y = 100, so nothing lies at 140.
    EXPECT_EQ(hitAt({0, 140}), "(none)");

    // Each case takes Cover out of the way by one means and then restores it.
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* hit;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"cover hidden", [&] { cover->gameObject()->SetActive(false); }, "Back",
         [&] { cover->gameObject()->SetActive(true); }},
        {"cover no raycast target", [&] { cover->SetRaycastTarget(false); }, "Back", [&] { cover->SetRaycastTarget(true); }},
        {"front canvas lets raycasts through",
         [&] { front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, "Back",
         [&] { DestroyImmediate(front->GetComponent<CanvasGroup>()); }},
        {"cover scaled to nothing", [&] { cover->transform().SetLocalScale({0, 0, 1}); }, "Back",
         [&] { cover->transform().SetLocalScale({1, 1, 1}); }},
        {"front canvas sorted behind", [&] { front->GetComponent<Canvas>()->SetSortingOrder(-1); }, "Back",
         [&] { front->GetComponent<Canvas>()->SetSortingOrder(5); }},
    };
    // The loop runs no frames between a change and its check, so every change has to show in the
    // hit test at once. The check after the undo keeps a leftover from one case from deciding the
    // next.
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(hitAt({0, 0}), c.hit) << c.name;
        c.undo();
        EXPECT_EQ(hitAt({0, 0}), "Cover") << c.name << " undone";
    }

    // A child outside its mask is not hit there.
    auto viewport = Element("Viewport", nullptr, {100, 40}, {0, -70});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // The item is 300 wide in a viewport of 100. The point x = 120 is inside the item's own
    // rectangle but beyond the mask's edge at 50, so the hit falls through to Back.
    Panel("Item", viewport->gameObjectPtr(), {300, 40});
    EXPECT_EQ(hitAt({0, -70}), "Item");
    EXPECT_EQ(hitAt({120, -70}), "Back");
}

TEST_F(EventSystemTest, EnterExitDownUpClickAndDragArriveInOrder) {
    auto target = Panel("Target", nullptr, {200, 100});
    auto recorder = target->gameObject()->AddComponent<EventRecorder>();
    driver.RunFrame();
    Vector2 center = CenterOf(*target->gameObject());

    // Starts from outside, as the target reaches only 100 to each side, so the move to the centre
    // is a true entry and yields a single "enter".
    UiAutomation::QueueMove(center + Vector2(300, 0));
    Flush();
    UiAutomation::QueueMove(center);
    Flush();
    UiAutomation::QueueClick(center);
    Flush();
    UiAutomation::QueueClick(center);
    Flush();
    // The second click follows closely enough to be counted as the second of a pair. No "enter" is
    // repeated while the pointer stays inside.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "up", "click1", "down", "up", "click2"}));

    // Presses further apart than the multi-click time count from one again. Movement within the
    // drag threshold is no drag; beyond it the handler is dragged (and, handling the press itself,
    // still clicked on release).
    driver.RunFrames(10);
    recorder->events.clear();
    UiAutomation::QueueDrag(center, center + Vector2(5, 0), 2);
    Flush();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "up", "click1"}));
    driver.RunFrames(10);
    recorder->events.clear();
    // The drag ends 60 from the centre, still within the target's half width of 100, so the
    // release falls on the object that was pressed and the click is delivered. It comes after "up"
    // and before "end-drag".
    UiAutomation::QueueDrag(center, center + Vector2(60, 0), 4);
    Flush();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "begin-drag", "up", "click1", "end-drag"}));
    EXPECT_GE(recorder->drags, 3);

    // The pointer is still inside after the drag, so leaving now gives exactly one "exit".
    recorder->events.clear();
    UiAutomation::QueueMove(center + Vector2(300, 0));
    Flush();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"exit"}));
}

TEST_F(EventSystemTest, APressSelectsWhatItHitsAndAPressOnNothingClearsTheSelection) {
    int clicks = 0;
    auto button = MakeButton("Button", nullptr, {100, 40}, {}, clicks);
    driver.RunFrame();
    EventSystem* events = EventSystem::current();
    Click(*button->gameObject());
    // The press on the button has selected it, which the key press below relies on to find its
    // target.
    EXPECT_EQ(events->currentSelectedGameObject().get(), button->gameObjectPtr());
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);

    // The return key submits the selected button.
    UiAutomation::QueueKeyPress(KeyCode::Return);
    Flush();
    // One click came from the pointer and one from the key.
    EXPECT_EQ(clicks, 2);

    // The button reaches only 50 by 20 from the centre, so this point is on empty canvas.
    ClickAt(Screen({170, 130}));
    EXPECT_FALSE(events->currentSelectedGameObject().alive());
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
}

} // namespace
} // namespace Engine
