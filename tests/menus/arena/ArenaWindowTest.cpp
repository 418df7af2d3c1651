// From the main menu to a battle against the computer in a real window, with the mouse: the game
// boots from its splash over the island after a registration at the development backend, a click
// on the arena's zone opens the Arena scene, whose locked mode cannot be pressed; a click on the
// battle mode searches with its timer while the other modes step aside, and the back key stops it;
// the random-match panel's cancel button, come after six seconds, stops its search; and a click on
// the local-match button draws both sides at random and reaches the Battlefield scene, where the
// starring screen presents both sides until the match starts. Every stage's picture is checked not
// to be blank and is kept when VX_SCREENSHOT_DIR names a folder.

#include "menus/arena/Arena.h"
#include "menus/arena/GameModeControl.h"
#include "menus/arena/RandomMatchPanel.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "menus/mainmenu/Island.h"
#include "menus/mainmenu/MainMenuZone.h"
#include "menus/matchmaking/LoadingScript.h"

#include "assets/AssetBundleManager.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/MatchmakingSession.h"
#include "models/extensions/PlayerPossessionsExtensions.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/FirstScene.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HubWindowTest.h"
#include "tests/support/servers/TestBackend.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Screen.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/MarketingSdk.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/prefs/PreferenceStores.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/automation/UiAutomation.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::Island;
using Vexlings::Game::Menu::IslandSections;
using Vexlings::Game::Menu::MainMenuZone;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class ArenaWindowTest : public Vexlings::Testing::HubWindowTest {
protected:
    ArenaWindowTest() : HubWindowTest("Gladiator") {}
    static SDL_Point WindowPointOf(const std::string& path) {
        auto element = Engine::UiAutomation::Find(path);
        EXPECT_TRUE(element) << path;
        const auto centre = element ? Engine::UiAutomation::ScreenCenter(*element).value_or(Engine::Vector2{}) : Engine::Vector2{};
        return {static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y)};
    }
    void Click(SDL_Point point) { HubWindowTest::Click(point.x, point.y); }
    // The left button going down or up, or the pointer moving, at a window point, then a frame.
    void Mouse(Uint32 type, SDL_Point point) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = point.x;
            e.motion.y = point.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = point.x;
            e.button.y = point.y;
        }
        SDL_PushEvent(&e);
        driver->RunFrame();
    }
    // The element's centre lies inside the window.
    static bool OnScreen(const std::string& path) {
        auto element = Engine::UiAutomation::Find(path);
        const auto centre = element ? Engine::UiAutomation::ScreenCenter(*element) : std::nullopt;
        return centre && centre->y >= 0.0f && centre->y < static_cast<float>(Engine::Screen::height());
    }
    static Vexlings::Game::Menu::Arena* arena() {
        return dynamic_cast<Vexlings::Game::Menu::Arena*>(BaseMenuScene::Current().get());
    }
};

TEST_F(ArenaWindowTest, FromTheMainMenuToABattleAgainstTheComputerWithTheMouse) {
    ASSERT_TRUE(WaitForLogIn()) << "no log-in";
    // A newly registered player designs nothing on this backend.
    ASSERT_TRUE(GiveSampleFortressesAsDesigns()) << "the designs never came";
    const auto player = AuthenticationManager::LoggedInPlayer();
    ASSERT_TRUE(OpenHub()) << "the hub never got ready";
    // The player reaches the arena's level: the island refreshes its locks on the level-up.
    RaiseToLevel(3);
    ASSERT_GE(Vexlings::Models::Extensions::PlayerPossessionsExtensions::GetAvailableRaces(*player).size(), 2u);
    ExpectNotBlankAndKeep("arena-1-main-menu");

    ClickZone(IslandSections::Random);
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::Arena) && current.alive() && current->ContentSettled();
    }, 900)) << "the arena never opened";
    driver->RunFrames(20);
    // The warfare unlocks at a level above the player's: its button shows the lock and cannot be pressed.
    auto* warfare = arena()->_gameModeButtons.at(Vexlings::Models::MatchType::Warfare).get();
    EXPECT_TRUE(warfare->Locked());
    EXPECT_EQ(warfare->_lockedCaption->text(), "Unlocks at level " + std::to_string(warfare->MinLevelRequired()));
    EXPECT_FALSE(warfare->_buttonComponent->IsInteractable());
    EXPECT_TRUE(arena()->_gameModeButtons.at(Vexlings::Models::MatchType::Battle)->_buttonComponent->IsInteractable());
    ExpectNotBlankAndKeep("arena-2-arena");

    // A battle search: the other buttons step aside while it runs, and the back key stops it and
    // stays in the arena.
    auto& session = Vexlings::Game::ApiProxy::LobbyClient::Singleton()->Matchmaking();
    Click(WindowPointOf("MenuCanvas/WindowContent/Battle"));
    ASSERT_TRUE(RunUntil([&] { return session.IsLookingForMatch(); }, 300)) << "no search started";
    EXPECT_EQ(static_cast<int>(*session.MatchTypeSearched), 33) << "a battle in the arena";
    EXPECT_FALSE(Engine::UiAutomation::Find("MenuCanvas/WindowContent/LocalMatch"));
    // The other modes slide off the screen; the searched one counts the time waited under the
    // header of its mode.
    ASSERT_TRUE(RunUntil([] {
        return !OnScreen("MenuCanvas/WindowContent/Skirmish");
    }, 300)) << "the other modes never stepped aside";
    EXPECT_TRUE(Engine::UiAutomation::Find("MenuCanvas/WindowContent/Battle/Progress/Timer"));
    EXPECT_TRUE(Engine::UiAutomation::Find("MenuCanvas/ImageModeHolder/ImageModePanel"));
    EXPECT_EQ(arena()->_headerTitle->text(), "Battle");
    EXPECT_EQ(arena()->_headerSubtitle->text(), "Looking for an opponent for a battle");
    // The searched mode counts the seconds waited and fills its bar towards the average wait.
    auto* battle = arena()->_gameModeButtons.at(Vexlings::Models::MatchType::Battle).get();
    EXPECT_EQ(battle->Status(), Vexlings::Game::Menu::GameModeControl::GameModeControlStatus::Processing);
    EXPECT_EQ(battle->_averageWaitTimeLabel->text(), "average wait time 00:30");
    // The locked warfare steps aside too, its icon still showing the lock's material.
    EXPECT_EQ(warfare->Status(), Vexlings::Game::Menu::GameModeControl::GameModeControlStatus::Hidden);
    ASSERT_TRUE(Island::Singleton()->DisabledZoneMaterial.alive());
    EXPECT_EQ(warfare->_gameModeIcon->material(), Island::Singleton()->DisabledZoneMaterial);
    ASSERT_TRUE(RunUntil([&] { return battle->_timerLabel->text() == "00:01"; }, 300)) << "the timer never moved";
    EXPECT_GT(battle->_progressBar->fillAmount(), 0.03f);
    ExpectNotBlankAndKeep("arena-2b-searching");
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/start").size(), 1u);
    Engine::UiAutomation::QueueKeyPress(Engine::KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] {
        return !session.IsLookingForMatch() && Engine::UiAutomation::Find("MenuCanvas/WindowContent/LocalMatch");
    }, 300)) << "the back key did not stop the search";
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/stop").size(), 1u);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Arena));
    EXPECT_EQ(arena()->_headerTitle->text(), "Arena");
    EXPECT_FALSE(Engine::UiAutomation::Find("MenuCanvas/WindowContent/Battle/Progress"));
    ASSERT_TRUE(RunUntil([] {
        return OnScreen("MenuCanvas/WindowContent/Skirmish");
    }, 300)) << "the other modes never came back";

    // The random-match panel, as the lobby opens it over the arena: its cancel button comes after
    // six seconds and a click on it stops the search.
    auto* randomPanel = Vexlings::Game::Menu::RandomMatchPanel::LookForRandomMatch(
        Vexlings::Models::MatchmakingType::Arena | Vexlings::Models::MatchmakingType::Skirmish);
    ASSERT_NE(randomPanel, nullptr);
    vx::ObjectRef<Vexlings::Game::Menu::RandomMatchPanel> shownPanel(randomPanel);
    ASSERT_TRUE(RunUntil([&] { return shownPanel->_averageTime->gameObject()->activeSelf(); }, 300)) << "no search";
    ASSERT_TRUE(RunUntil([&] { return shownPanel->_cancelButton->gameObject()->activeInHierarchy(); }, 900)) << "no cancel button";
    driver->RunFrames(20);
    ExpectNotBlankAndKeep("arena-2c-random-panel");
    Click(WindowPointOf(Engine::UiAutomation::PathOf(*shownPanel->_cancelButton->gameObject())));
    ASSERT_TRUE(RunUntil([&] { return !session.IsLookingForMatch() && !shownPanel.alive(); }, 300)) << "the cancel did not stop";
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/stop").size(), 2u);
    driver->RunFrames(20);

    auto button = Engine::UiAutomation::Find("MenuCanvas/WindowContent/LocalMatch");
    ASSERT_TRUE(button) << "no local-match button";
    ASSERT_TRUE(Engine::UiAutomation::IsHittable(*button));
    const auto centre = Engine::UiAutomation::ScreenCenter(*button).value();
    Click({static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y)});
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::Battlefield); }, 1200)) << "no battle";
    const auto setup = MatchSetup::Current();
    ASSERT_TRUE(setup);
    const auto match = setup->Match();
    ASSERT_TRUE(match && match->LeftComposition && match->RightComposition);
    EXPECT_TRUE(match->LeftComposition->IsRaceConfigured() && match->LeftComposition->AreWeaponsConfigured());
    EXPECT_TRUE(match->RightComposition->IsRaceConfigured() && match->RightComposition->AreWeaponsConfigured());
    EXPECT_NE(*match->LeftComposition->RaceId, *match->RightComposition->RaceId) << "the player owns more than one race";
    // The starring screen covers the battle's loading, its animation well under way, and closes by
    // itself once the animation is over and the match is ready.
    vx::ObjectRef<Vexlings::Game::Menu::LoadingScript> starring;
    ASSERT_TRUE(RunUntil([&] {
        const auto found = Engine::FindObjectsOfType<Vexlings::Game::Menu::LoadingScript>(true);
        if (!found.empty()) starring = found.front();
        return starring.alive() && starring->gameObjectPtr()->activeInHierarchy();
    }, 600)) << "no starring screen";
    const double shownAt = Engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return !starring.alive() || Engine::Time::timeAsDouble() - shownAt > 2.6; }, 600));
    ASSERT_TRUE(starring.alive()) << "the starring screen went before its animation was over";
    ExpectNotBlankAndKeep("arena-3-starring");
    ASSERT_TRUE(RunUntil([&] { return !starring.alive(); }, 1200)) << "the starring screen never closed";
    driver->RunFrames(120);
    ExpectNotBlankAndKeep("arena-4-battle");

    // The chat against the computer: held down, the chat button opens its menu; released on an
    // emoticon, the line shows in the player's balloon.
    ASSERT_TRUE(RunUntil([] { return Engine::UiAutomation::Find("BattleCanvas/Chat/ChatButton") != nullptr; }, 300)) << "no chat";
    const SDL_Point chat = WindowPointOf("BattleCanvas/Chat/ChatButton");
    Mouse(SDL_MOUSEMOTION, chat);
    Mouse(SDL_MOUSEBUTTONDOWN, chat);
    driver->RunFrames(10);
    const SDL_Point emoticon = WindowPointOf("BattleCanvas/Chat/ChatButton/Emoticons/Emoticon LikeIt");
    for (int step = 1; step <= 4; ++step)
        Mouse(SDL_MOUSEMOTION, {chat.x + (emoticon.x - chat.x) * step / 4, chat.y + (emoticon.y - chat.y) * step / 4});
    driver->RunFrames(10);
    EXPECT_TRUE(Engine::UiAutomation::Find("BattleCanvas/Chat/ChatButton/Emoticons/SelectedEmoticonPreview")) << "the preview shows";
    ExpectNotBlankAndKeep("arena-5-chat-menu");
    Mouse(SDL_MOUSEBUTTONUP, emoticon);
    driver->RunFrames(10);
    const auto balloon = Engine::UiAutomation::Find("BattleCanvas/Chat/ChatBalloon LeftPlayer/Baloon/Text");
    ASSERT_TRUE(balloon) << "the player's balloon shows";
    const auto text = balloon->GetComponent<Engine::RichText>();
    ASSERT_TRUE(text.alive());
    EXPECT_EQ(text->text(), "I like it!");
    EXPECT_FALSE(Engine::UiAutomation::Find("BattleCanvas/Chat/ChatBalloon RightPlayer/Baloon")) << "not the computer's";
}

} // namespace
