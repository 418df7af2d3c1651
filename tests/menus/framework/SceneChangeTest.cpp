// A scene change between menu scenes: the content comes in once the scene is ready and only then
// releases what waits for the scene; on leaving it slides out while the next scene loads, and the
// next scene replaces this one only when its load is far enough, the content has gone and nothing
// blocks loading. Going back, the content leaves the way it came in.

#include "menus/framework/BaseMenuScene.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "assets/ResourceTemplates.h"
#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/ReadyMenuScenes.h"
#include "tests/support/HeadlessGame.h"

#include "engine/core/Screen.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::AssetsDatabase::ResourceTemplates;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Utils::AssetBundleManager;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Testing::HeadlessGame;

// Content that comes in from the left and leaves to the right, half a second each way.
class SlidingMenuScene final : public Engine::ComponentBase<SlidingMenuScene, BaseMenuScene> {
public:
    bool RequiresLobbyConnection() const override { return false; }
    static inline vx::ObjectRef<Engine::RectTransform> content;

protected:
    void InitializeOnAwake() override {
        _appearingContent = content;
        _appearingMode = AppearingMode::Left;
        _disappearingMode = AppearingMode::Right;
        _appearingTime = 0.5f;
        _disappearingTime = 0.5f;
    }
};

class SceneChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>([] { Engine::Screen::SetResolution(960, 540, false); });
        Engine::SceneManager::RegisterScene("Ranked", [](Engine::Scene) {});
        Vexlings::Testing::MakeMenuScenesReady();
        auto canvas = Engine::SceneObject::Create("MenuCanvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvasImage = canvas->AddComponent<Engine::Image>();
        SlidingMenuScene::content = Engine::SceneObject::Create("Content", canvas.get())->AddComponent<Engine::RectTransform>();
        SlidingMenuScene::content->SetSizeDelta({400, 300});
        SlidingMenuScene::content->SetAnchoredPosition({20, 10});
    }
    void TearDown() override {
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        BaseMenuScene::BlockSceneLoading = false;
        SlidingMenuScene::content.reset();
        game.reset();
        ResourceTemplates::Clear();
        AssetBundleManager::ResetForNewRun();
    }
    float ContentX() const { return SlidingMenuScene::content->anchoredPosition().x; }
    std::unique_ptr<HeadlessGame> game;
    vx::ObjectRef<Engine::Image> canvasImage;
};

TEST_F(SceneChangeTest, TheContentComesInThenLeavesBeforeTheNextSceneReplacesThisOne) {
    auto menu = Engine::SceneObject::Create("Menu")->AddComponent<SlidingMenuScene>();
    menu->PreviousScene = Scene::Ranked;
    int readyActions = 0;
    game->RunFrames(1);
    ASSERT_TRUE(menu->StaticDataReadyTriggered());
    BaseMenuScene::CallWhenSceneIsReady([&readyActions] { ++readyActions; });
    const float hiddenLeft = menu->GetHiddenValue(BaseMenuScene::AppearingMode::Left);
    EXPECT_FLOAT_EQ(hiddenLeft, -(400.0f + 960.0f + 500.0f) * 0.5f);
    EXPECT_FLOAT_EQ(ContentX(), hiddenLeft) << "the content waits off screen";
    EXPECT_EQ(readyActions, 0);

    // In it comes, and then what waited for the scene runs.
    game->Driver().RunSeconds(0.3);
    EXPECT_GT(ContentX(), hiddenLeft);
    EXPECT_LT(ContentX(), 20.0f);
    EXPECT_EQ(readyActions, 0);
    game->Driver().RunSeconds(0.4);
    EXPECT_FLOAT_EQ(ContentX(), 20.0f);
    EXPECT_FLOAT_EQ(SlidingMenuScene::content->GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_TRUE(menu->ContentSettled());
    EXPECT_EQ(readyActions, 1);
    BaseMenuScene::CallWhenSceneIsReady([&readyActions] { ++readyActions; });
    EXPECT_EQ(readyActions, 2) << "a settled scene runs it at once";

    // Going back to the previous scene, the content leaves the way it came in, and the load waits
    // for it to be gone.
    BaseMenuScene::ChangeScene(Scene::Ranked);
    game->Driver().RunSeconds(0.3);
    EXPECT_TRUE(menu->IsAnimatingContent());
    EXPECT_LT(ContentX(), 20.0f);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen)) << "the content is still leaving";
    EXPECT_TRUE(game->RunUntil([] { return ExecutionFlow::IsActive(Scene::Ranked); }, 30));
}

// Forward, the content leaves with its disappearing mode; a block holds the loaded scene after the
// content has gone, until it is cleared.
TEST_F(SceneChangeTest, LeavingForwardSlidesOutAndABlockHoldsTheLoadedScene) {
    auto menu = Engine::SceneObject::Create("Menu")->AddComponent<SlidingMenuScene>();
    game->Driver().RunSeconds(0.7);
    ASSERT_TRUE(menu->ContentSettled());
    BaseMenuScene::BlockSceneLoading = true;
    BaseMenuScene::ChangeScene(Scene::Ranked);
    game->Driver().RunSeconds(0.3);
    EXPECT_GT(ContentX(), 20.0f) << "it leaves to the right";
    game->Driver().RunSeconds(0.5);
    EXPECT_FALSE(menu->IsAnimatingContent());
    EXPECT_FLOAT_EQ(ContentX(), menu->GetHiddenValue(BaseMenuScene::AppearingMode::Right));
    game->RunFrames(10);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen));
    BaseMenuScene::BlockSceneLoading = false;
    EXPECT_TRUE(game->RunUntil([] { return ExecutionFlow::IsActive(Scene::Ranked); }, 30));
}

TEST(SceneTransitionColorTest, WhiteOutOfTheStartUpScenesBlackAroundTheBattleAndTheWorkshopElseTheNextCanvas) {
    const Engine::Color white = Engine::Color::white(), black = Engine::Color::black(), clear = Engine::Color::clear();
    const Engine::Color half(0.0f, 0.0f, 0.0f, 0.5f), arena(0.0f, 0.0f, 0.0f, 0.8f);
    struct Row {
        Scene from, to;
        Engine::Color color;
    };
    for (const Row& row : std::vector<Row>{{Scene::QuarnetSplashScreen, Scene::Battlefield, white},
                                           {Scene::Loading, Scene::MainMenu, white},
                                           {Scene::Battlefield, Scene::MainMenu, black},
                                           {Scene::Workshop, Scene::Arena, black},
                                           {Scene::MainMenu, Scene::Workshop, black},
                                           {Scene::Arena, Scene::Battlefield, black},
                                           {Scene::MainMenu, Scene::Arena, arena},
                                           {Scene::MainMenu, Scene::Ranked, clear},
                                           {Scene::Arena, Scene::MatchMakingMenu, half}}) {
        SCOPED_TRACE(ToString(row.from) + " -> " + ToString(row.to));
        EXPECT_TRUE(BaseMenuScene::GetTransitionColor(row.from, row.to) == row.color);
    }
}

// Out of the splash the canvas fades to white; the Loading scene the game ships starts from that
// white and fades to its own clear canvas.
TEST_F(SceneChangeTest, TheCanvasCarriesTheTransitionColourIntoTheNextScene) {
    canvasImage->SetColor(Engine::Color::clear());
    auto menu = Engine::SceneObject::Create("Menu")->AddComponent<SlidingMenuScene>();
    game->Driver().RunSeconds(0.7);
    BaseMenuScene::ChangeScene(Scene::Loading);
    game->Driver().RunSeconds(0.25);
    EXPECT_GT(canvasImage->color().a, 0.2f);
    EXPECT_LT(canvasImage->color().a, 1.0f);
    ASSERT_TRUE(game->RunUntil([] { return ExecutionFlow::IsActive(Scene::Loading); }, 60));
    EXPECT_TRUE(BaseMenuScene::CurrentTransitionColor() == Engine::Color::white());
    game->RunFrames(1);
    const auto loadingCanvas = Engine::SceneObject::Find("MenuCanvas");
    ASSERT_TRUE(loadingCanvas.alive());
    const auto image = loadingCanvas->GetComponent<Engine::Image>();
    EXPECT_GT(image->color().a, 0.5f) << "it starts from the white the splash left";
    game->Driver().RunSeconds(0.3);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
}

} // namespace
