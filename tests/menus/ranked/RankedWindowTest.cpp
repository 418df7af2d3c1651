// From the main menu to the ranked season in a real window, with the mouse: a player raised to the
// ranked league's level clicks the island's Ranked zone, sees the scene offer the current season,
// joins it (the development backend puts the player in Wood, division E), then looks for a ranked
// opponent and stops with the back key, which also leaves for the island.

#include "menus/ranked/Ranked.h"

#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/mainmenu/Island.h"
#include "models/player/PlayerFull.h"
#include "models/ranking/RankedStatus.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HubWindowTest.h"
#include "tests/support/servers/TestBackend.h"

#include "engine/input/KeyCode.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/RichText.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::IslandSections;
using Vexlings::Game::Menu::Ranked;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

// Drives one player through the ranked scene by clicks and a key press, and checks each step on
// three sides: the interface elements found by path, the client's own state, and the requests the
// backend captured. The steps build on each other, since the zone needs the level, the search
// needs the joined season, and the back key needs a running search. A step that later ones rely on
// is an ASSERT and ends the test, while the others are EXPECTs and let it go on.
class RankedWindowTest : public Vexlings::Testing::HubWindowTest {
protected:
    RankedWindowTest() : HubWindowTest("Contender") {}
    // Null while the current scene is not the ranked one, so waits test it before use. It is
    // looked up afresh at each call, which keeps a pointer to a replaced scene from being held.
    // Scene::Ranked still names the enumerator inside the tests, because lookup before :: passes
    // over functions.
    static Ranked* Scene() { return dynamic_cast<Ranked*>(BaseMenuScene::Current().get()); }
};

TEST_F(RankedWindowTest, FromTheIslandToARankedSearchWithTheMouse) {
    ASSERT_TRUE(WaitForLogIn()) << "no log-in";
    ASSERT_TRUE(OpenHub()) << "the hub never got ready";
    RaiseToLevel(10);
    ExpectNotBlankAndKeep("ranked-1-main-menu");

    ClickZone(IslandSections::Ranked);
    // An active scene may still be filling itself, so the wait also asks for settled content and
    // static data before elements are looked up.
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::Ranked) && current.alive() && current->ContentSettled() &&
               current->StaticDataReadyTriggered();
    }, 900)) << "the ranked scene never opened";
    driver->RunFrames(20);
    ASSERT_TRUE(Scene());
    EXPECT_EQ(Scene()->Mode(), Ranked::RankedSceneStatus::NotRegisteredInCurrentSeason) << "a new player joins first";
    EXPECT_TRUE(Engine::UiAutomation::Find("MenuCanvas/WindowContent/Join/JoinSeason"));
    EXPECT_FALSE(Engine::UiAutomation::Find("MenuCanvas/WindowContent/Competing"));
    ExpectNotBlankAndKeep("ranked-2-join");

    ClickOn("MenuCanvas/WindowContent/Join/JoinSeason");
    // The mode changes once the join has been answered, so the player's standing is read after
    // this wait and not straight after the click.
    ASSERT_TRUE(RunUntil([] { return Scene() && Scene()->Mode() == Ranked::RankedSceneStatus::CompetingInCurrentSeason; }, 600))
        << "joining never answered";
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/ranked/joincurrentseason").size(), 1u);
    const auto status = AuthenticationManager::LoggedInPlayer()->CurrentRankedStatus;
    ASSERT_TRUE(status);
    EXPECT_EQ(status->Rank(), Vexlings::Models::Rank::Wood);
    EXPECT_EQ(status->Division(), 5);
    // The new mode does not prove that its controls are built yet, so the button gets a wait of
    // its own.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Engine::UiAutomation::Find("MenuCanvas/WindowContent/Competing/StartSearch")); }, 120));
    EXPECT_EQ(Scene()->_divisionNameLabel->text(), "<size=125%><sprite name=\"Wood_L\"></size> Wood league, division E");
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("ranked-3-competing");

    // The session is held by reference, so the waits below see its state change.
    auto& session = Vexlings::Game::ApiProxy::LobbyClient::Singleton()->Matchmaking();
    ClickOn("MenuCanvas/WindowContent/Competing/StartSearch");
    ASSERT_TRUE(RunUntil([&] { return session.IsLookingForMatch(); }, 300)) << "no search started";
    // The searched type is dereferenced here, which relies on the wait above having seen a search
    // under way.
    EXPECT_EQ(static_cast<int>(*session.MatchTypeSearched), 66) << "a ranked warfare";
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Engine::UiAutomation::Find("MenuCanvas/WindowContent/Competing/StopSearch")); }, 120))
        << "the stop button never showed";
    EXPECT_FALSE(Engine::UiAutomation::Find("MenuCanvas/WindowContent/Competing/StartSearch"));
    ExpectNotBlankAndKeep("ranked-4-searching");

    // One key press has to do both things: the wait passes when the search has ended and the main
    // menu is active at the same moment.
    Engine::UiAutomation::QueueKeyPress(Engine::KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return !session.IsLookingForMatch() && ExecutionFlow::IsActive(Scene::MainMenu); }, 900))
        << "the back key neither stopped the search nor left";
    // Exactly one request shows that the key press and the leaving of the scene did not each send
    // a stop.
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/stop").size(), 1u);
}

} // namespace
