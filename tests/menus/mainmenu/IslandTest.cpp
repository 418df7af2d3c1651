#include "menus/mainmenu/Island.h"

#include "assets/ResourceManager.h"
#include "assets/bundles/AssetBundleVariantLoader.h"
#include "tests/support/HeadlessGame.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vexlings::Game::Menu::Island;

// The asset database's full initialisation has the island open its seasonal dressing.
TEST(IslandTest, TheFullInitialisationPreloadsTheSeasonalBundleAndNoFestiveOneUnconfigured) {
    Vexlings::Testing::HeadlessGame game;
    EXPECT_EQ(Island::SeasonalBundle(), nullptr);
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    auto* seasonal = Island::SeasonalBundle();
    ASSERT_NE(seasonal, nullptr);
    game.RunFrames(3);
    ASSERT_TRUE(seasonal->IsLoaded());
    const std::string name = seasonal->LoadPrefab("Island", false)->name();
    EXPECT_TRUE(name == "Island summer" || name == "Island winter") << name;
    EXPECT_FALSE(Island::FestiveBundle()->IsLoaded()) << "no festive variant is configured";
}

} // namespace
