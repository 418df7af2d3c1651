// From the main menu to a battle against the computer in a real window, with the mouse: the game
// boots from its splash over the island after a registration at the development backend, a click
// on the arena's zone opens the Arena scene, and a click on its local-match button draws both sides
// at random and reaches the Battlefield scene, where the starring screen presents both sides until
// the match starts. Every stage's picture is checked not to be blank and
// is kept when VX_SCREENSHOT_DIR names a folder.

#include "menus/arena/Arena.h"
#include "menus/mainmenu/Island.h"
#include "menus/matchmaking/LoadingScript.h"
#include "menus/mainmenu/MainMenuZone.h"

#include "assets/AssetBundleManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/presentation/Tutorial.h"
#include "ui/toolkit/advisor/Riruva.h"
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
#include "tests/support/WindowedGameTest.h"
#include "tests/support/data/SampleData.h"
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
#include "engine/ui/RichText.h"
#include "engine/ui/automation/UiAutomation.h"
#include "tools/devserver/state/ServerState.h"

#include <nlohmann/json.hpp>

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

class ArenaWindowTest : public Vexlings::Testing::WindowedGameTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("vx-arena-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("VEXLINGS_DATA_DIR", (dir / "data").c_str(), 1);
        std::ofstream(dir / "remote-config.txt").flush();
        ::setenv("VEXLINGS_REMOTE_CONFIG_FILE", (dir / "remote-config.txt").c_str(), 1);
        ::setenv(DeviceAccountVariable().c_str(), "Gladiator", 1);
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
        backend = std::make_unique<Vexlings::Testing::TestBackend>(dir);
        Engine::Loop::Shutdown();
        Engine::Debug::SetConsoleOutput(std::getenv("VX_ARENA_LOG") != nullptr);
        Engine::MarketingSdk::SetInstance(std::make_shared<Engine::LocalMarketingSdk>());
        Vexlings::Game::Utils::FirstScene::Register(true);
        Engine::Screen::SetResolution(960, 540, false);
        try {
            driver = std::make_unique<Engine::WindowedDriver>(ToString(Scene::QuarnetSplashScreen));
        } catch (const vx::Exception& e) {
            GTEST_SKIP() << "no window here: " << e.what();
        }
        Engine::Application::SetTargetFrameRate(60);
    }
    void TearDown() override {
        driver.reset();
        Vexlings::Models::Caching::Cache::Clear();
        Vexlings::Game::Utils::AssetBundleManager::ResetForNewRun();
        backend.reset();
        ::unsetenv(DeviceAccountVariable().c_str());
        ::unsetenv("VEXLINGS_REMOTE_CONFIG_FILE");
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(dir);
    }
    static std::string DeviceAccountVariable() {
        return Engine::BuildSettings::EnvironmentVariableName(AuthenticationManager::kDeviceAccountNameSetting);
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (!driver->RunFrame()) return false;
        }
        return done();
    }
    // A left click at a window point (origin top-left), pushed into the window's event queue.
    void Click(SDL_Point point) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = point.x;
        motion.motion.y = point.y;
        SDL_PushEvent(&motion);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = point.x;
            e.button.y = point.y;
            SDL_PushEvent(&e);
            driver->RunFrame();
        }
    }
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
    // The window point (origin top-left) of an interface element's centre.
    static SDL_Point WindowPointOf(const std::string& path) {
        auto element = Engine::UiAutomation::Find(path);
        EXPECT_TRUE(element) << path;
        const auto centre = element ? Engine::UiAutomation::ScreenCenter(*element).value_or(Engine::Vector2{}) : Engine::Vector2{};
        return {static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y)};
    }
    // The picture on the screen holds more than a few colours, and is kept.
    static void ExpectNotBlankAndKeep(const std::string& name) {
        const auto screen = Engine::Renderer::screenTexture();
        ASSERT_TRUE(screen) << name;
        const auto pixels = Engine::ReadPixels(*screen, Engine::Rect(0, 0, static_cast<float>(Engine::Screen::width()),
                                                                     static_cast<float>(Engine::Screen::height())));
        std::set<std::uint32_t> colours;
        for (const auto& p : pixels->GetPixels32()) colours.insert(p.r << 16 | p.g << 8 | p.b);
        EXPECT_GT(colours.size(), 20u) << name << " is blank";
        KeepScreenshot(name);
    }

    std::filesystem::path dir;
    std::unique_ptr<Vexlings::Testing::TestBackend> backend;
};

TEST_F(ArenaWindowTest, FromTheMainMenuToABattleAgainstTheComputerWithTheMouse) {
    ASSERT_TRUE(RunUntil([] {
        return AuthenticationManager::IsLoggedIn() && GameData::Singleton()->StaticDataStatus() == LoadingStatus::FullyLoaded;
    }, 3000)) << "no log-in";
    // A player who has played the tutorial through: the mascot's welcome goes.
    Vexlings::Testing::PlayAsReturningPlayer();
    // A newly registered player designs nothing on this backend: the sample fortresses become its
    // designs there, and the client reloads them as it does a fortress just unlocked.
    const auto player = AuthenticationManager::LoggedInPlayer();
    std::ifstream sample(Vexlings::Testing::SampleDataDirectory() / "FortressFull.json");
    const auto fortresses = nlohmann::json::parse(sample);
    {
        auto lock = backend->State().Lock();
        auto& designs = backend->State().FortressDesigns[player->Id()];
        designs = nlohmann::json::array();
        for (auto fortress : fortresses) {
            fortress["ownerId"] = player->Id();
            designs.push_back(fortress);
        }
    }
    for (const auto& fortress : fortresses)
        Vexlings::Models::Caching::Cache::Manager().ReloadFromServer<Vexlings::Models::FortressFull>(fortress["id"].get<int>());
    ASSERT_TRUE(RunUntil([&] {
        return Vexlings::Models::Caching::Cache::Manager().GetAll<Vexlings::Models::FortressFull>().size() == fortresses.size();
    }, 600)) << "the designs never came";
    BaseMenuScene::ChangeScene(Scene::MainMenu);
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::MainMenu) && current.alive() && current->StaticDataReadyTriggered() &&
               Island::IsCurrentlyInstanced();
    }, 3000)) << "the hub never got ready";
    // The start-up pop-ups of a returning player are answered as he would.
    ASSERT_TRUE(Vexlings::Testing::AnswerStartUpPopUps(*driver)) << "a start-up pop-up could not be answered";
    // The player reaches the arena's level: the island refreshes its locks on the level-up.
    player->ExperiencePoints = Vexlings::Models::Player::LevelToXp(3);
    AuthenticationManager::NotifyLevelUp(player->ExperiencePoints);
    driver->RunFrames(20);
    EXPECT_TRUE(Vexlings::Testing::CloseLevelUpCelebration(*driver)) << "the level-up celebration";
    ASSERT_GE(Vexlings::Models::Extensions::PlayerPossessionsExtensions::GetAvailableRaces(*player).size(), 2u);
    ExpectNotBlankAndKeep("arena-1-main-menu");

    const auto zone = Engine::Camera::main()->WorldToScreenPoint(
        Island::Singleton()->GetZone(IslandSections::Random, true)->gameObject()->transform().position());
    Click({static_cast<int>(zone.x), Engine::Screen::height() - 1 - static_cast<int>(zone.y)});
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::Arena) && current.alive() && current->ContentSettled();
    }, 900)) << "the arena never opened";
    driver->RunFrames(20);
    ExpectNotBlankAndKeep("arena-2-arena");

    // A battle search: the other buttons step aside while it runs, and the back key stops it and
    // stays in the arena.
    auto& session = Vexlings::Game::ApiProxy::LobbyClient::Singleton()->Matchmaking();
    Click(WindowPointOf("MenuCanvas/WindowContent/Battle"));
    ASSERT_TRUE(RunUntil([&] { return session.IsLookingForMatch(); }, 300)) << "no search started";
    EXPECT_EQ(static_cast<int>(*session.MatchTypeSearched), 33) << "a battle in the arena";
    EXPECT_FALSE(Engine::UiAutomation::Find("MenuCanvas/WindowContent/Skirmish"));
    EXPECT_FALSE(Engine::UiAutomation::Find("MenuCanvas/WindowContent/LocalMatch"));
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/start").size(), 1u);
    Engine::UiAutomation::QueueKeyPress(Engine::KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] {
        return !session.IsLookingForMatch() && Engine::UiAutomation::Find("MenuCanvas/WindowContent/LocalMatch");
    }, 300)) << "the back key did not stop the search";
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/matchmaking/stop").size(), 1u);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Arena));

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
