// The weapons scene in a real window, with the mouse: a local match of two people sharing the
// device, after a registration at the development backend; each side's player drags weapon icons
// onto the animals' slots (and double-clicks one card), confirms, and the second confirmation
// reaches the Battlefield scene. The pictures are checked not to be blank and are kept when
// VX_SCREENSHOT_DIR names a folder.

#include "menus/selection/WeaponsSelection.h"

#include "assets/AssetBundleManager.h"
#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "lobby/MatchSetup.h"
#include "lobby/OpponentSetup.h"
#include "menus/arena/LocalMatchPanel.h"
#include "menus/framework/FirstScene.h"
#include "menus/selection/DraggableWeapon.h"
#include "menus/selection/WeaponControl.h"
#include "menus/selection/WeaponSlot.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/WindowedGameTest.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/servers/TestBackend.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Screen.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/MarketingSdk.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/prefs/PreferenceStores.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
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
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::WeaponControl;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::WeaponsSelection;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::AnimalType;

class WeaponsSelectionWindowTest : public Vexlings::Testing::WindowedGameTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("vx-weapons-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("VEXLINGS_DATA_DIR", (dir / "data").c_str(), 1);
        std::ofstream(dir / "remote-config.txt").flush();
        ::setenv("VEXLINGS_REMOTE_CONFIG_FILE", (dir / "remote-config.txt").c_str(), 1);
        ::setenv(DeviceAccountVariable().c_str(), "Quartermaster", 1);
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
        backend = std::make_unique<Vexlings::Testing::TestBackend>(dir);
        Engine::Loop::Shutdown();
        Engine::Debug::SetConsoleOutput(std::getenv("VX_WEAPONS_LOG") != nullptr);
        Engine::MarketingSdk::SetInstance(std::make_shared<Engine::LocalMarketingSdk>());
        Vexlings::Game::Utils::FirstScene::Register(true);
        // The race and skin scene, when the game has none yet, is an empty stand-in the set-up
        // passes through; this test makes each side's choices there itself.
        if (!Engine::SceneManager::IsSceneRegistered(ToString(Scene::RaceSkinSelection)))
            Engine::SceneManager::RegisterScene(ToString(Scene::RaceSkinSelection), [](Engine::Scene) {});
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
    static SDL_Point WindowPoint(const Engine::SceneObject& element) {
        const auto centre = Engine::UiAutomation::ScreenCenter(element).value_or(Engine::Vector2{});
        return {static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y)};
    }
    static void PushMotion(SDL_Point point, bool pressed) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = point.x;
        motion.motion.y = point.y;
        motion.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
        SDL_PushEvent(&motion);
    }
    static void PushButton(SDL_Point point, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = point.x;
        e.button.y = point.y;
        SDL_PushEvent(&e);
    }
    // The mouse presses at `from`, moves to `to` a step a frame, and lets go there.
    void DragWithTheMouse(SDL_Point from, SDL_Point to, int steps = 10) {
        PushMotion(from, false);
        driver->RunFrame();
        PushButton(from, true);
        driver->RunFrame();
        for (int i = 1; i <= steps; ++i) {
            PushMotion({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, true);
            driver->RunFrame();
        }
        PushButton(to, false);
        driver->RunFrame();
        driver->RunFrames(2);
    }
    void Click(SDL_Point point) {
        PushMotion(point, false);
        for (const bool down : {true, false}) {
            PushButton(point, down);
            driver->RunFrame();
        }
    }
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
    // The side being configured chose its race, skin and fortress elsewhere; the weapons scene opens.
    WeaponsSelection* OpenWeaponsScene() {
        EXPECT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::RaceSkinSelection); }, 900)) << "no set-up started";
        auto& config = MatchSetup::Config();
        Vexlings::Game::ApiProxy::OpponentSetup::AssignRandomComposition(config.Composition(), false,
                                                                        Vexlings::Models::FortressCategory::All, std::nullopt);
        config.SetSelectedWeapons(std::nullopt);
        BaseMenuScene::ChangeScene(Scene::WeaponsSelection);
        WeaponsSelection* scene = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            const auto current = BaseMenuScene::Current();
            scene = dynamic_cast<WeaponsSelection*>(current.get());
            return scene && current->ContentSettled();
        }, 1800)) << "the weapons scene never opened";
        driver->RunFrames(20);
        return scene;
    }
    static std::vector<WeaponControl*> UsableCards(const WeaponsSelection& scene) {
        std::vector<WeaponControl*> cards;
        const auto container = scene.WeaponsPanelList;
        for (int i = 0; i < container->gameObject()->childCount(); ++i)
            if (const auto card = container->gameObject()->GetChild(i)->GetComponent<WeaponControl>())
                if (Vexlings::Game::Utils::ModelsExtensions::IsAvailableForUse(card->RelatedEntity().get())) cards.push_back(card.get());
        return cards;
    }

    std::filesystem::path dir;
    std::unique_ptr<Vexlings::Testing::TestBackend> backend;
};

TEST_F(WeaponsSelectionWindowTest, BothPeopleDragTheirWeaponsOntoTheSlotsAndTheSecondConfirmationStartsTheBattle) {
    ASSERT_TRUE(RunUntil([] {
        return AuthenticationManager::IsLoggedIn() && GameData::Singleton()->StaticDataStatus() == LoadingStatus::FullyLoaded;
    }, 3000)) << "no log-in";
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

    // A local match is started from the arena, as its local-match panel does.
    BaseMenuScene::ChangeScene(Scene::Arena);
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::Arena) && current.alive() && current->ContentSettled();
    }, 1800)) << "the arena never opened";
    Vexlings::Game::Menu::LocalMatchPanel::PlayLocal(true, true, Vexlings::Models::MatchType::Warfare);
    const auto setup = [] { return MatchSetup::Current(); };

    // The first person drags a weapon onto each slot, one after another, with the mouse.
    auto* scene = OpenWeaponsScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(setup());
    EXPECT_EQ(&MatchSetup::Config(), setup()->MainOpponent());
    auto cards = UsableCards(*scene);
    ASSERT_GE(cards.size(), 3u);
    ExpectNotBlankAndKeep("weapons-1-empty");
    EXPECT_FALSE(scene->_confirmButton->interactable());
    const AnimalType animals[] = {AnimalType::Small, AnimalType::Fat, AnimalType::Tall};
    for (std::size_t i = 0; i < 3; ++i) {
        DragWithTheMouse(WindowPoint(*cards[i]->_draggableWeapon->gameObjectPtr()), WindowPoint(*scene->SlotOf(animals[i])->gameObjectPtr()));
        ASSERT_TRUE(scene->SlotOf(animals[i])->AssignedWeapon()) << ToString(animals[i]);
        EXPECT_EQ(scene->SlotOf(animals[i])->AssignedWeapon()->Id(), cards[i]->RelatedEntity()->Id());
        EXPECT_EQ(setup()->MainOpponent()->Composition()->WeaponsIds->at(animals[i]), cards[i]->RelatedEntity()->Id());
    }
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("weapons-2-dragged");
    ASSERT_TRUE(scene->_confirmButton->interactable());
    Click(WindowPoint(*scene->_confirmButton->gameObjectPtr()));

    // The second person's turn to choose: the race and skin scene first, then weapons again.
    scene = OpenWeaponsScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(&MatchSetup::Config(), setup()->SecondOpponent());
    cards = UsableCards(*scene);
    // One card double-clicked (it goes to Tall), two dragged.
    const SDL_Point doubleClicked = WindowPoint(*cards[2]->_weaponButton->gameObjectPtr());
    Click(doubleClicked);
    Click(doubleClicked);
    ASSERT_TRUE(scene->SlotOf(AnimalType::Tall)->AssignedWeapon()) << "the double click fills Tall first";
    DragWithTheMouse(WindowPoint(*cards[0]->_draggableWeapon->gameObjectPtr()), WindowPoint(*scene->SlotOf(AnimalType::Small)->gameObjectPtr()));
    DragWithTheMouse(WindowPoint(*cards[1]->_draggableWeapon->gameObjectPtr()), WindowPoint(*scene->SlotOf(AnimalType::Fat)->gameObjectPtr()));
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("weapons-3-second-side");
    ASSERT_TRUE(setup()->SecondOpponent()->AreWeaponsConfigured());
    Click(WindowPoint(*scene->_confirmButton->gameObjectPtr()));
    ASSERT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::Battlefield); }, 1800)) << "no battle";
    const auto match = setup()->Match();
    ASSERT_TRUE(match && match->LeftComposition && match->RightComposition);
    EXPECT_TRUE(match->LeftComposition->AreWeaponsConfigured());
    EXPECT_TRUE(match->RightComposition->AreWeaponsConfigured());
    driver->RunFrames(120);
    ExpectNotBlankAndKeep("weapons-4-battle");
}

} // namespace
