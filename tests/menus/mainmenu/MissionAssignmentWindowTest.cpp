// The hub's first visit after start-up in a real window: the development backend marks a mission
// of the returning player as new, the window of new missions shows its card, the player confirms
// it with the mouse, and the hub's mission summary then shows the running missions.

#include "menus/mainmenu/MainMenuMissionRecap.h"
#include "menus/mainmenu/MissionAssignmentPanel.h"
#include "menus/mainmenu/NewsPopup.h"

#include "backend/AuthenticationManager.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/mainmenu/Island.h"
#include "models/missions/Mission.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HubWindowTest.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::ModalPopup;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::MainMenuMissionRecap;
using Vexlings::Game::Menu::MissionAssignmentPanel;
using Vexlings::Game::Menu::NewsPopup;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

// Drives one pass through the hub by polling and simulated clicks, since the pop-ups come up over
// a varying number of frames. Each stage waits on a condition with a limit, and a failed ASSERT
// ends the test there, because the later stages need the state the earlier ones leave. The lambdas
// given to RunUntil look at the live interface anew on each call, and the first of them also
// clicks while it waits. Two screenshots are kept, one with the window open and one of the hub
// after it.
class MissionAssignmentWindowTest : public Vexlings::Testing::HubWindowTest {
protected:
    MissionAssignmentWindowTest() : HubWindowTest("Assigned") {}
};

TEST_F(MissionAssignmentWindowTest, TheNewMissionShowsOnTheFirstVisitAndTheSummaryAfterIt) {
    ASSERT_TRUE(WaitForLogIn()) << "no log-in";
    // Kept for the whole test: the check of the mark further down reads the player through this
    // same pointer.
    const auto player = AuthenticationManager::LoggedInPlayer();
    ASSERT_EQ(MissionAssignmentPanel::NewMissionsCount(*player), 1u) << "the backend's sample marks one mission new";
    // Comes before the change of scene, so that the hub already meets a returning player when it
    // loads.
    Vexlings::Testing::PlayAsReturningPlayer();
    BaseMenuScene::ChangeScene(Scene::MainMenu);
    // The pop-ups before it are answered as the player would.
    ASSERT_TRUE(RunUntil([&] {
        // Tested before the clicks below, so nothing more is clicked once the awaited window is
        // up.
        if (ModalPopup::IsVisible()) return true;
        // The news window of the run's first visit closes with its own button.
        if (NewsPopup::IsCurrentlyInstanced())
            if (const auto& close = NewsPopup::Singleton()->_closeButton; close.alive() && Engine::UiAutomation::IsHittable(*close->gameObject()))
                ClickOn(Engine::UiAutomation::PathOf(*close->gameObject()));
        // A click does not end the wait: the lambda still returns false, and the next call looks
        // again at what is showing.
        if (::Ostrel::PopupManager::IsCurrentlyInstanced() && ::Ostrel::PopupManager::Singleton()->IsVisible())
            if (const auto proceed = Engine::UiAutomation::Find("PopupManager/Panel/Content/Buttons/ProceedButton");
                proceed && Engine::UiAutomation::IsHittable(*proceed))
                ClickOn("PopupManager/Panel/Content/Buttons/ProceedButton");
        return false;
    }, 3000)) << "the window of new missions never showed";
    driver->RunFrames(40);
    EXPECT_EQ(ModalPopup::Singleton()->titleText->text(), "You have 1 new missions!");
    // Index 0 has to be the mission the sample marks as new, else this says nothing about the
    // mark.
    EXPECT_FALSE(player->ActiveMissions[0]->NewlyAssigned) << "seen on this device";
    ExpectNotBlankAndKeep("missions-1-new-missions");

    // The logo of a run's first arrival holds touches until it has faded.
    const auto onTop = [] {
        const auto confirm = Engine::UiAutomation::Find("**/PanelFrame/ConfirmationButton");
        if (!confirm) return std::string("no button");
        // Without a screen centre the hit test falls back to a default Vector2, so the path
        // reported may then not be what covers the button.
        const auto hit = Engine::UiAutomation::HitAt(Engine::UiAutomation::ScreenCenter(*confirm).value_or(Engine::Vector2{}));
        std::string box;
        for (const auto& part : Engine::UiAutomation::FindAll("PopupManager/Panel/**"))
            if (const auto text = part->GetComponent<Engine::RichText>(); text && part->activeInHierarchy()) box += " | " + text->text();
        if (::Ostrel::PopupManager::IsCurrentlyInstanced()) {
            const auto& manager = *::Ostrel::PopupManager::Singleton();
            box += " lock=" + manager.LoadingScreenLock() + " text=" + manager.LoadingScreenText() + " id=" + manager.OpenedPopupIdentifier().value_or("-");
        }
        return "under " + (hit ? Engine::UiAutomation::PathOf(*hit) : std::string("nothing")) + box;
    };
    const auto hittable = [] {
        const auto confirm = Engine::UiAutomation::Find("**/PanelFrame/ConfirmationButton");
        return confirm && Engine::UiAutomation::IsHittable(*confirm);
    };
    // The message is built only when the assertion fails, so onTop() describes the screen as it is
    // after the wait ran out.
    ASSERT_TRUE(RunUntil(hittable, 600)) << "the confirmation button never took clicks " << onTop();
    driver->RunFrames(30);
    // Asked again after 30 more frames, so that a button free for just a moment is not clicked.
    ASSERT_TRUE(hittable()) << onTop();
    ClickOn("**/PanelFrame/ConfirmationButton");
    ASSERT_TRUE(RunUntil([] { return !ModalPopup::IsVisible(); }, 900)) << "the window stays";
    ASSERT_TRUE(Vexlings::Testing::AnswerStartUpPopUps(*driver)) << "a later pop-up could not be answered";
    // The alive() test comes first because the current scene may be gone between two scenes.
    ASSERT_TRUE(RunUntil([] { return BaseMenuScene::Current().alive() && BaseMenuScene::Current()->ContentSettled(); }, 3000));
    driver->RunFrames(60);
    auto* recap = MainMenuMissionRecap::Current();
    ASSERT_NE(recap, nullptr) << "the sample missions run";
    EXPECT_GT(recap->ShownCards(), 0u);
    ExpectNotBlankAndKeep("missions-2-hub-summary");
}

} // namespace
