// The island hub in a real window after a registration at the development backend: the game boots
// from its splash into the MainMenu scene over the island, and a mouse click on an unlocked zone
// glides the camera there and then opens the zone's scene; the island shows its news ticker, arena
// banners and lava light. The first test pushes the click into the
// window's event queue (any video driver); the disabled second one waits for a click from outside
// (scripts/check-window-click sends it with xdotool). Pictures of the whole island and of the glide
// are kept when VX_SCREENSHOT_DIR names a folder.

#include "menus/mainmenu/Island.h"
#include "menus/mainmenu/MainMenuZone.h"
#include "menus/mainmenu/news/NewsPanel.h"
#include "menus/players/PlayerBannerSprite.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HubWindowTest.h"
#include "tests/support/servers/TestBackend.h"

#include "engine/core/Screen.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Vexlings::Game::Menu::Island;
using Vexlings::Game::Menu::IslandSections;
using Vexlings::Game::Menu::MainMenuZone;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class IslandWindowTest : public Vexlings::Testing::HubWindowTest {
protected:
    IslandWindowTest() : HubWindowTest("Islander") {}
    // Boots to the hub over the island, with the registered player at the level of the arena.
    Island* BootToTheHub() {
        EXPECT_TRUE(WaitForLogIn()) << "no log-in";
        EXPECT_EQ(backend->Captured().Requests("POST", "/api/accounts/register").size(), 1u);
        EXPECT_TRUE(OpenHub()) << "the hub never got ready, or a start-up pop-up could not be answered";
        if (!Island::IsCurrentlyInstanced()) return nullptr;
        // The player reaches the arena's level: the island refreshes its locks on the level-up.
        RaiseToLevel(3);
        return Island::Singleton();
    }
    // The window point (origin top-left) of a zone's centre.
    static SDL_Point WindowPointOf(const MainMenuZone& zone) {
        const auto screen = Engine::Camera::main()->WorldToScreenPoint(zone.gameObject()->transform().position());
        return {static_cast<int>(screen.x), Engine::Screen::height() - 1 - static_cast<int>(screen.y)};
    }
    // After a click on the arena zone: the camera glides there, and the zone then opens the arena.
    void ExpectGlideThenArena(Island& island) {
        ASSERT_TRUE(RunUntil([&] { return island.CurrentSection() == IslandSections::Random; }, 600)) << "no click came";
        // Frame by frame, however long a frame takes on this machine: some frame shows the camera
        // between the whole island and the zone.
        const auto gliding = [](float size) { return size < 10.79f && size > 5.01f; };
        float during = Engine::Camera::main()->orthographicSize();
        for (int frame = 0; frame < 120 && !gliding(during); ++frame) {
            driver->RunFrame();
            during = Engine::Camera::main()->orthographicSize();
        }
        EXPECT_TRUE(gliding(during)) << "the camera glides, it does not cut: " << during;
        Vexlings::Testing::KeepScreenshot("island-glide");
        EXPECT_TRUE(ExecutionFlow::IsActive(Scene::MainMenu)) << "the zone waits for the glide";
        EXPECT_TRUE(RunUntil([] { return ExecutionFlow::IsActive(Scene::Arena); }, 300)) << "the zone opened its scene";
        EXPECT_FALSE(Island::IsCurrentlyInstanced() && !Island::Singleton()->DoNotDestroyOnLoad());
    }

};

TEST_F(IslandWindowTest, AClickOnAnUnlockedZoneGlidesThereThenOpensItsScene) {
    Island* island = BootToTheHub();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->CurrentSection(), IslandSections::WholeIsland);
    EXPECT_NEAR(Engine::Camera::main()->orthographicSize(), 10.8f, 0.01f);
    // The island's decorations: the ticker with a card of each recent item, the banners in a skin,
    // the glowing lava light.
    ASSERT_TRUE(island->News().alive());
    EXPECT_GE(island->News()->CardCount(), 1);
    EXPECT_NE(island->News()->CurrentNews(), nullptr);
    EXPECT_TRUE(island->LeftArenaBanner()->Portrait()->sprite().alive());
    EXPECT_TRUE(island->LavaAnimation.alive());
    Vexlings::Testing::KeepScreenshot("island-whole");
    // A click on a locked zone first: nothing moves.
    const SDL_Point locked = WindowPointOf(*island->GetZone(IslandSections::Ranked, true));
    const SDL_Point arena = WindowPointOf(*island->GetZone(IslandSections::Random, true));
    for (const SDL_Point point : {locked, arena}) {
        Vexlings::Testing::ClickInWindow(*driver, point.x, point.y);
        if (point.x == locked.x && point.y == locked.y) {
            driver->RunFrames(10);
            EXPECT_EQ(island->CurrentSection(), IslandSections::WholeIsland) << "a locked zone does not move the camera";
            EXPECT_NEAR(Engine::Camera::main()->orthographicSize(), 10.8f, 0.01f);
        }
    }
    ExpectGlideThenArena(*island);
}

TEST_F(IslandWindowTest, DISABLED_ARealMouseClickOnAZoneGlidesThereThenOpensItsScene) {
    const char* file = std::getenv("VX_WINDOW_CLICK_FILE");
    ASSERT_NE(file, nullptr) << "set VX_WINDOW_CLICK_FILE";
    Island* island = BootToTheHub();
    ASSERT_NE(island, nullptr);
    Vexlings::Testing::KeepScreenshot("island-whole");
    const SDL_Point point = WindowPointOf(*island->GetZone(IslandSections::Random, true));
    {
        std::ofstream out(std::string(file) + ".part");
        out << point.x << ' ' << point.y << '\n';
    }
    std::rename((std::string(file) + ".part").c_str(), file);
    ExpectGlideThenArena(*island);
    std::printf("video driver: %s; clicked the arena zone at window point %d %d\n", SDL_GetCurrentVideoDriver(), point.x,
                point.y);
}

} // namespace
