#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/ResourceManager.h"
#include "assets/ResourceTemplates.h"
#include "engine/core/SceneObject.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Vexlings::Game::AssetsDatabase::AssetsDb;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::AssetsDatabase::ResourceTemplates;
using Vexlings::Game::Utils::AssetBundleManager;

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        auto manager = Engine::SceneObject::CreateTemplate("ResourceManager");
        manager->AddComponent<ResourceManager>();
        ResourceTemplates::Register("ResourceManager", manager);
    }
    void TearDown() override {
        game.reset();
        ResourceTemplates::Clear();
        AssetBundleManager::ResetForNewRun();
    }

    static vx::ObjectRef<Engine::SceneObject> AddGuiTemplate(const std::string& assetPath, const std::string& name) {
        auto root = Engine::SceneObject::CreateTemplate(name);
        AssetBundleManager::AddAsset(AssetsDb::GUI_ELEMENTS_BUNDLE, assetPath, root);
        return root;
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

TEST_F(ResourceManagerTest, GuiElementsAreFoundByTheirLowerCasePathAndCopiedUnderTheTemplatesName) {
    auto panel = AddGuiTemplate("assets/vexlings/gui/dynamicallyloaded/popups/confirmpanel.prefab", "ConfirmPanel");
    // A template that is itself a copy: every "(Clone)" goes, and the blanks around the rest.
    AddGuiTemplate("assets/vexlings/gui/dynamicallyloaded/toast.prefab", " Toast(Clone) ");

    auto parent = Engine::SceneObject::Create("Parent");
    auto copy = ResourceManager::GetGuiElement("Popups/ConfirmPanel", parent.get(), false);
    ASSERT_TRUE(copy.alive());
    EXPECT_NE(copy.get(), panel.get());
    EXPECT_EQ(copy->name(), "ConfirmPanel");
    EXPECT_EQ(copy->parent().get(), parent.get());

    EXPECT_EQ(ResourceManager::GetGuiElement("Toast", nullptr, false)->name(), "Toast");
    EXPECT_EQ(ResourceManager::GetGuiElement("POPUPS/confirmPanel", nullptr, true).get(), panel.get());
    EXPECT_THROW(ResourceManager::GetGuiElement("Missing", nullptr, false),
                 Vexlings::Exceptions::ElementNotFoundException);
}

} // namespace
