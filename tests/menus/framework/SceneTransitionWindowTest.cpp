// A scene change in a real window: a menu scene's panel slides out while its canvas fades to white,
// then the game's own Loading scene comes in from that white and fades to its clear canvas. The
// picture in the middle of the change is kept when VX_SCREENSHOT_DIR names a folder.

#include "menus/framework/BaseMenuScene.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "assets/ResourceTemplates.h"
#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"

#include "engine/core/Screen.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/ReadyMenuScenes.h"
#include "tests/support/WindowedGameTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::AssetsDatabase::ResourceTemplates;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class PanelMenuScene final : public Engine::ComponentBase<PanelMenuScene, BaseMenuScene> {
public:
    // Static because the component is created by AddComponent and reads this while waking: the
    // test must set it before adding the component. It outlives the fixture, so TearDown has to
    // release it.
    static inline vx::ObjectRef<Engine::RectTransform> content;
    bool RequiresLobbyConnection() const override { return false; }

protected:
    // The sides differ on purpose: the panel comes in from the left and leaves to the right, so a
    // positive x during the change can only come from leaving. The 0.6 seconds must outlast the 15
    // frames the test runs after ChangeScene; at 60 frames a second they would last 36.
    void InitializeOnAwake() override {
        _appearingContent = content;
        _appearingMode = AppearingMode::Left;
        _disappearingMode = AppearingMode::Right;
        _disappearingTime = 0.6f;
    }
};

class SceneTransitionWindowTest : public Vexlings::Testing::WindowedGameTest {
protected:
    // The player and the static panel reference are let go while the driver still exists, and the
    // asset caches are emptied after it is gone. Without these steps the statics would carry this
    // test's objects into the next one.
    void TearDown() override {
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        PanelMenuScene::content.reset();
        driver.reset();
        ResourceTemplates::Clear();
        Vexlings::Game::Utils::AssetBundleManager::ResetForNewRun();
    }
    // The mean brightness of the screen's pixels, 0 to 255.
    static int Brightness(const Engine::RenderTexture& screen) {
        // Samples every eighth pixel in both directions, which is enough for a mean: a 1280 x 720
        // screen gives 160 x 90 = 14400 samples. The screen needs at least one pixel, as the sum
        // is divided by the count.
        long sum = 0, count = 0;
        for (int y = 0; y < Engine::Screen::height(); y += 8)
            for (int x = 0; x < Engine::Screen::width(); x += 8) {
                const Engine::Color32 c = screen.GetPixel32(x, y);
                sum += (c.r + c.g + c.b) / 3;
                ++count;
            }
        return static_cast<int>(sum / count);
    }

};

TEST_F(SceneTransitionWindowTest, ThePanelSlidesOutTheScreenWhitensAndTheLoadingSceneFadesIn) {
    const auto screen = Engine::Renderer::screenTexture();
    ASSERT_TRUE(screen);
    Vexlings::Testing::MakeMenuScenesReady();

    auto canvas = Engine::SceneObject::Create("MenuCanvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::Image>()->SetColor(Engine::Color::clear());
    auto panel = Engine::SceneObject::Create("Panel", canvas.get());
    PanelMenuScene::content = panel->AddComponent<Engine::RectTransform>();
    PanelMenuScene::content->SetSizeDelta({400, 260});
    panel->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.2f, 0.5f, 0.9f, 1.0f));
    // Added last, since waking copies the static content reference, which must already point at
    // the panel.
    Engine::SceneObject::Create("Menu")->AddComponent<PanelMenuScene>();
    driver->RunFrames(30);
    // The reference brightness is taken only once the panel has come to rest; measured during its
    // entrance, it would mix the slide into the comparison.
    ASSERT_TRUE(Engine::SceneObject::Find("Menu")->GetComponent<PanelMenuScene>()->ContentSettled());
    const int before = Brightness(*screen);

    BaseMenuScene::ChangeScene(Scene::Loading);
    // Fifteen frames land in the middle of the change: late enough for the mean to have risen by
    // more than 40 of 255, early enough that the old scene is still the active one and the panel
    // is still on its way out.
    driver->RunFrames(15);
    const int during = Brightness(*screen);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen)) << "the panel is still leaving";
    EXPECT_GT(PanelMenuScene::content->anchoredPosition().x, 0.0f) << "it leaves to the right";
    EXPECT_GT(during, before + 40) << "the screen whitens";
    KeepScreenshot("scene-transition");

    // Steps one frame at a time to stop on the first frame where Loading is active, because the
    // next measurement needs the white the scene starts from. A fixed count could run into the
    // fade. The limit of 120 frames ends the wait if the scene never comes, and the assertion then
    // reports it.
    for (int frame = 0; frame < 120 && !ExecutionFlow::IsActive(Scene::Loading); ++frame) driver->RunFrames(1);
    ASSERT_TRUE(ExecutionFlow::IsActive(Scene::Loading));
    const int arriving = Brightness(*screen);
    driver->RunFrames(30);
    EXPECT_LT(Brightness(*screen), arriving - 40) << "the Loading scene fades from the white to its clear canvas";
}

} // namespace
