// The tutorial in a real window: a device that registers at the development backend boots from its
// splash and reaches the island, where the mascot welcomes the newcomer; mouse clicks on its balloon walk
// through the welcome, the first tutorial match loads and its first hint shows over the battle; at
// its end the banner shows the tutorial's checkmarks and the mascot's word on the match.
// Each stage's picture is checked not to be blank and is kept when VX_SCREENSHOT_DIR names a folder.

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "menus/framework/BaseMenuScene.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HubWindowTest.h"
#include "tests/support/servers/TestBackend.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"

#include "engine/core/Screen.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class TutorialWindowTest : public Vexlings::Testing::HubWindowTest {
protected:
    TutorialWindowTest() : HubWindowTest("Trainee") {}
    static bool Saying(const std::string& start) {
        const auto hint = Riruva::HintCurrentlyShown();
        return hint.alive() && hint->CurrentStatus == Hint::HintDisplayStatus::CurrentlyDisplayed &&
               Riruva::CurrentHintMessage().value_or("").starts_with(start);
    }
    // Mouse clicks on the mascot's balloon (one counts once the balloon is fully out) until `done` holds.
    bool ClickUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 100; ++i) {
            if (done()) return true;
            const auto balloon = Riruva::Singleton()->_baloon;
            if (!balloon.alive()) return false;
            const auto centre = Engine::UiAutomation::ScreenCenter(*balloon->gameObject());
            if (centre) Click(static_cast<int>(centre->x), Engine::Screen::height() - 1 - static_cast<int>(centre->y));
            driver->RunFrames(3);
        }
        return done();
    }
};

TEST_F(TutorialWindowTest, TheMascotWelcomesTheNewcomerAndTheFirstMatchShowsItsFirstHint) {
    ASSERT_TRUE(WaitForLogIn()) << "no log-in";
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/accounts/register").size(), 1u);
    BaseMenuScene::ChangeScene(Scene::MainMenu);
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::MainMenu) && Saying("Welcome to Vexlings!"); }, 3000))
        << "no welcome: " << ToString(ExecutionFlow::ActiveScene()) << " " << Riruva::CurrentHintMessage().value_or("<nothing>");
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("tutorial-1-welcome");
    for (const char* next : {"Your animals guard", "Let's try it"}) ASSERT_TRUE(ClickUntil([next] { return Saying(next); })) << next;
    ASSERT_TRUE(ClickUntil([] { return !Riruva::IsHintBeingShown(); }));
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::Battlefield) && Match::IsCurrentlyInstanced(); }, 3000))
        << "no battle";
    ASSERT_TRUE(RunUntil([] { return Saying("This is the battlefield"); }, 3000)) << "no first-turn hint";
    driver->RunFrames(90);
    ExpectNotBlankAndKeep("tutorial-2-first-turn");

    // The computer's side loses: the end-of-match banner shows the tutorial's checkmarks, then the
    // mascot's word on the match.
    ASSERT_TRUE(ClickUntil([] { return !Riruva::IsHintBeingShown(); }));
    Match::Singleton()->PlayerLose(Match::Singleton()->RightOpponent().get());
    ASSERT_TRUE(RunUntil([] { return Saying("You won your first battle!"); }, 3000)) << "no end of the match";
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("tutorial-3-banner");
}

} // namespace
