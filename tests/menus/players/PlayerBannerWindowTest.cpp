// A player's banner drawn in a real window (any video driver; CTest runs it on an X server of its
// own through scripts/check-window-click): the banner's design, portrait, name and pole are on the
// screen in the player's colours. The frame is kept as a picture when VX_SCREENSHOT_DIR names a
// folder; VX_WINDOW_HOLD_SECONDS keeps the window open that long for a look.

#include "assets/ResourceManager.h"
#include "data/Cache.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "models/player/Player.h"
#include "runtime/GameScene.h"
#include "tests/support/data/SampleStaticData.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/core/Screen.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/automation/UiAutomation.h"

#include "tests/support/WindowedGameTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PlayerBannerControl;
using Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PlayerBannerTemplate;
namespace Colors = Vexlings::Game::Utils::ExtensionMethods;

using PlayerBannerWindowTest = Vexlings::Testing::WindowedGameTest;

// Draws one banner on a canvas of its own and then samples the finished frame inside the banner's
// rectangle. The checks count colours and do not compare with a stored picture, so they hold
// across video drivers that render slightly differently.
TEST_F(PlayerBannerWindowTest, ABannerIsDrawnInTheWindowInThePlayersColours) {
    Vexlings::Testing::FillCacheWithSampleStaticData();
    ResourceManager::EnsureFullInitialization();
    PlayerBannerTemplate::EnsureRegistered();

    auto canvas = Engine::SceneObject::Create("BannerCanvas");
    canvas->AddComponent<Engine::RectTransform>();
    // A high sorting order puts this canvas in front of those with a lower one, so that they do
    // not cover the sampled area.
    canvas->AddComponent<Engine::Canvas>()->SetSortingOrder(90);
    auto object = ResourceManager::GetGuiElement(PlayerBannerTemplate::TEMPLATE_NAME, canvas.get(), false);
    object->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 100.0f});
    auto banner = object->GetComponent<PlayerBannerControl>();
    auto player = std::make_shared<Vexlings::Models::Player>();
    player->SetId(41);
    player->SetName("Brisket");
    player->BannerId = 3;
    player->PortraitId = 511;
    player->MainColor = Colors::ToInt(Engine::Color(0.15f, 0.3f, 0.75f, 1.0f));
    player->SecondaryColor = Colors::ToInt(Engine::Color(0.95f, 0.8f, 0.2f, 1.0f));
    player->ExperiencePoints = 2500;
    player->Title = Vexlings::Models::PlayerTitle::Developer;
    player->BannerPole = Vexlings::Models::Rank::Gold;
    player->AchievementYear = 26;
    player->AchievementDivision = 1;
    banner->SetRelatedEntity(player);
    // Gives the portrait time to load and the banner time to reach the screen before pixels are
    // read.
    driver->RunFrames(20);

    ASSERT_TRUE(banner->IsPortraitLoaded());
    const auto area = Engine::UiAutomation::ScreenRect(*object);
    // The rectangle is optional and is dereferenced in the loop below.
    ASSERT_TRUE(area.has_value());
    const auto screen = Engine::Renderer::screenTexture();
    ASSERT_TRUE(screen);
    std::set<std::uint32_t> colours;
    int bluish = 0;
    // Every second pixel in both directions is read, about a quarter of the area: 400 by 100
    // pixels give 200 * 50 = 10000 samples.
    for (int y = static_cast<int>(area->yMin()); y < static_cast<int>(area->yMax()); y += 2)
        for (int x = static_cast<int>(area->xMin()); x < static_cast<int>(area->xMax()); x += 2) {
            const Engine::Color32 c = screen->GetPixel32(x, y);
            // Red, green and blue are packed into one number, so that the set counts distinct
            // colours; alpha is left out.
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
            // The main colour is about (38, 77, 191) in bytes and passes, as 191 > 78 and 191 >
            // 77. The yellow secondary colour, about (242, 204, 51), does not.
            if (c.b > c.r + 40 && c.b > c.g) ++bluish;
        }
    EXPECT_GT(colours.size(), 20u) << "design, portrait and texts are drawn";
    EXPECT_GT(bluish, 200) << "the design takes the player's blue main colour";

    KeepScreenshot("player-banner");
    // Counts 60 frames to a second, so a value of 5 runs 300 frames. Text that is not a number is
    // read as 0 and adds none.
    if (const char* hold = std::getenv("VX_WINDOW_HOLD_SECONDS")) driver->RunFrames(60 * std::atoi(hold));
    // The driver goes before the cache is emptied, so no further frame is run by it without the
    // static data.
    driver.reset();
    Vexlings::Models::Caching::Cache::Clear();
}

} // namespace
