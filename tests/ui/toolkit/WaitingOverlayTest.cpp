/*
 * Exercises the waiting overlays and a list's loading trigger by calling their start, success and
 * failure handlers by hand and running frames in between. The overlay test covers one that pulses
 * the panel around it, a full-screen one that pulses itself, and an animated one that is used
 * once. The trigger tests build a scrolling column and keep the handler passed to the load
 * callback, so the test decides when a loading ends.
 */
#include "ui/toolkit/WaitingOverlay.h"

#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/FullscreenWaitingOverlay.h"
#include "ui/toolkit/LoadingTrigger.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/ui/Mask.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::FullscreenWaitingOverlay;
using Vexlings::Game::Battlefield::GUI::ISuccessFailureHandler;
using Vexlings::Game::Battlefield::GUI::LoadingTrigger;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Battlefield::GUI::WaitingOverlay;

using WaitingOverlayTest = Vexlings::Testing::ToolkitTestScene;

TEST_F(WaitingOverlayTest, OverlaysShowWhileTheirOperationRunsAndPulseTheirPanelOnFailure) {
    auto panel = Panel("Panel", nullptr, {300, 200});
    panel->SetColor(Engine::Color::white());
    auto spinner = Element("Spinner", panel->gameObjectPtr(), {40, 40});
    auto overlay = spinner->gameObject()->AddComponent<WaitingOverlay>();
    // Hidden first, so that the next check proves OnStart shows it.
    spinner->gameObject()->SetActive(false);
    overlay->OnStart();
    EXPECT_TRUE(spinner->gameObject()->activeSelf());
    game->RunFrames(3);
    // Three frames at 2 degrees make 6, and the turn is clockwise, so the angle reads 354 instead
    // of 6.
    EXPECT_NEAR(spinner->transform().localEulerAngles().z, 360 - 6, 0.01f) << "2 degrees a frame";
    overlay->OnFailure("Could not load", nullptr);
    EXPECT_FALSE(spinner->gameObject()->activeSelf());
    // The spinner is inactive by now, so the pulse must go on without it. White starts with green
    // at 1; a value near 0 means the panel has turned red.
    RunSeconds(1.0);
    EXPECT_LT(panel->color().g, 0.1f) << "the panel pulses red over a second";
    EXPECT_FALSE(Riruva::IsHintBeingShown()) << "errors are off by default";

    // The full-screen one pulses itself in 0.3 s each way, on screen, and goes once it has pulsed.
    auto screen = Panel("Loading", nullptr, {960, 540});
    screen->SetColor(Engine::Color::white());
    auto full = screen->gameObject()->AddComponent<FullscreenWaitingOverlay>();
    full->ShowErrorMessages = true;
    full->OnStart();
    full->OnFailure("Could not connect", nullptr);
    EXPECT_TRUE(screen->gameObject()->activeSelf()) << "the pulse is seen";
    RunSeconds(0.3);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_LT(screen->color().g, 0.1f);
    // Together with the 0.3 s above this makes 0.65 s, just past the 0.6 s of a full pulse, so the
    // colour is back and the object hidden.
    RunSeconds(0.35);
    EXPECT_GT(screen->color().g, 0.9f);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    ASSERT_TRUE(Riruva::IsHintBeingShown());
    EXPECT_EQ(Riruva::HintCurrentlyShown()->Message, "Could not connect.");
    // Shown again while a failure pulses, it stays.
    full->ShowErrorMessages = false;
    full->OnStart();
    full->OnFailure("Again", nullptr);
    full->OnStart();
    // Longer than the 0.6 s pulse, so a hide left over from the failure would have happened by
    // now.
    RunSeconds(0.7);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    full->OnSuccess();
    EXPECT_FALSE(screen->gameObject()->activeSelf());

    // An animated overlay serves one operation: it destroys itself after success.
    auto once = Element("Once", panel->gameObjectPtr(), {40, 40});
    auto animated = once->gameObject()->AddComponent<WaitingOverlay>();
    animated->Animated = true;
    animated->OnStart();
    RunSeconds(0.6);
    EXPECT_NEAR(once->transform().localScale().x, 1, 0.05f);
    animated->OnSuccess();
    RunSeconds(0.6);
    EXPECT_FALSE(once->gameObject().alive());
}

// A list of rows in a 200-high view, with the trigger as its last element.
class LoadingTriggerTest : public WaitingOverlayTest {
protected:
    void SetUp() override {
        WaitingOverlayTest::SetUp();
        auto view = Panel("List", nullptr, {300, 200});
        view->gameObject()->AddComponent<Engine::RectMask2D>();
        content = Element("Content", view->gameObjectPtr(), {0, 0});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        // Anchored and pivoted at the top edge, the content grows downwards as rows are added.
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        auto column = content->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        column->SetChildForceExpandHeight(false);
        content->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);
        auto triggerRect = Element("More", content->gameObjectPtr(), {300, 40});
        triggerRect->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(40);
        // Kept inactive until the scroll view, the content and the load callback are set, so the
        // trigger first becomes active fully wired.
        triggerRect->gameObject()->SetActive(false);
        trigger = triggerRect->gameObject()->AddComponent<LoadingTrigger>();
        scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        trigger->ScrollView = scroll;
        trigger->ScrolledContent = content;
        trigger->LoadingTriggered.Add(vx::Delegate<void(std::shared_ptr<ISuccessFailureHandler<>>)>::FromCallable(
            "load", [this](std::shared_ptr<ISuccessFailureHandler<>> handler) {
                ++loads;
                // The handler is started but not finished, which keeps the loading open until a
                // test ends it through this pointer.
                pending = handler;
                handler->OnStart();
            }));
        triggerRect->gameObject()->SetActive(true);
    }
    void AddRows(int n) {
        for (int i = 0; i < n; ++i) {
            auto row = Panel("Row", content->gameObjectPtr(), {300, 50});
            row->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(50);
            // A new row lands behind the trigger, and moving it to the second-last place makes the
            // trigger last again. With the first row there are two children, so the row goes to
            // index 0 and the trigger to 1.
            row->gameObject()->SetSiblingIndex(content->gameObject()->childCount() - 2);
        }
    }

    vx::ObjectRef<Engine::RectTransform> content;
    vx::ObjectRef<LoadingTrigger> trigger;
    vx::ObjectRef<Engine::ScrollRect> scroll;
    std::shared_ptr<ISuccessFailureHandler<>> pending;
    int loads = 0;
};

TEST_F(LoadingTriggerTest, AListTooShortToScrollLoadsAtOnceAndScrollingNearTheEndLoadsMoreOnce) {
    game->RunFrames(3);
    EXPECT_EQ(loads, 1) << "the empty list asks for its first page";
    EXPECT_FLOAT_EQ(trigger->ScrollThreshold.y, 40) << "a zero threshold takes the trigger's own size";
    trigger->CheckScroll({0, 0});
    EXPECT_EQ(loads, 1) << "nothing more while a loading runs";
    // Ten rows of 50 and the trigger's 40 make 540 in a 200-high view, so the list can now scroll.
    AddRows(10);
    pending->OnSuccess();
    game->RunFrames(3);
    EXPECT_FALSE(trigger->IsLoading());
    EXPECT_EQ(loads, 1) << "a long list waits for scrolling";

    // The drag of 600 is longer than the 540 - 200 = 340 there is to scroll, so it reaches the
    // end.
    ui->Drag("Canvas/List", {0, 600}, 6);
    game->RunFrames(30);
    EXPECT_EQ(loads, 2);
    // The second loading has not been ended, so staying at the end of the list must not raise a
    // third.
    game->RunFrames(30);
    EXPECT_EQ(loads, 2) << "raised once per loading";

    // A failure leaves the trigger active, ready to try again.
    trigger->gameObject()->SetActive(false);
    pending->OnFailure("Could not load more", nullptr);
    EXPECT_TRUE(trigger->gameObject()->activeSelf());
    EXPECT_FALSE(trigger->IsLoading());
    trigger->TriggerLoading();
    EXPECT_EQ(loads, 3);
}

} // namespace
