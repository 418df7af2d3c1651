#include "menus/framework/BaseMenuScene.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "assets/ResourceTemplates.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/HeadlessGame.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::AssetsDatabase::ResourceTemplates;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Utils::AssetBundleManager;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Testing::HeadlessGame;

class TestMenuScene final : public Engine::ComponentBase<TestMenuScene, BaseMenuScene> {};

class BaseMenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        Engine::SceneManager::RegisterScene("MainMenu", [](Engine::Scene) {});
    }
    void TearDown() override {
        BaseMenuScene::BlockSceneLoading = false;
        game.reset();
        ResourceTemplates::Clear();
        AssetBundleManager::ResetForNewRun();
    }
    // A menu scene with the resource manager present: scene changes then load asynchronously.
    void EnterMenuScene() {
        auto resourceManagerTemplate = Engine::SceneObject::CreateTemplate("ResourceManager");
        resourceManagerTemplate->AddComponent<ResourceManager>();
        ResourceTemplates::Register("ResourceManager", resourceManagerTemplate);
        ResourceManager::Singleton();
        Engine::SceneObject::Create("Menu")->AddComponent<TestMenuScene>();
    }

    std::unique_ptr<HeadlessGame> game;
};

// While scene loading is blocked no scene replaces the current one, whether it would load at once
// (refused with a warning) or in the background (held at 90 % until the block is cleared).
TEST_F(BaseMenuSceneTest, BlockSceneLoadingHoldsEveryKindOfSceneChange) {
    BaseMenuScene::BlockSceneLoading = true;
    BaseMenuScene::ChangeScene(Scene::MainMenu);
    game->RunFrames(3);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen));
    EXPECT_TRUE(game->Log().Contains("BlockSceneLoading is true and prevents to move to MainMenu"));

    EnterMenuScene();
    BaseMenuScene::ChangeScene(Scene::MainMenu);
    game->RunFrames(5);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen));

    BaseMenuScene::BlockSceneLoading = false;
    EXPECT_TRUE(game->RunUntil([] { return ExecutionFlow::IsActive(Scene::MainMenu); }, 5));
}

} // namespace
