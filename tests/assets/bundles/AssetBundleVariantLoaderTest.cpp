/*
 * Checks a loader that joins a base name and a variant name into a bundle name and serves prefabs
 * from that bundle, run against a headless game. The variant comes from a callback in one test and
 * from a fixed string in the other. The first test changes the variant between synchronous loads;
 * the second lets frames pass until an asynchronous load is done.
 */
#include "assets/bundles/AssetBundleVariantLoader.h"

#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vexlings::Game::Utils::AssetBundleVariantLoader;

class AssetBundleVariantLoaderTest : public ::testing::Test {
protected:
    Vexlings::Testing::HeadlessGame game;
};

TEST_F(AssetBundleVariantLoaderTest, TheCurrentVariantsBundleOpensAndAChangedVariantOpensTheOther) {
    std::string season = "summer";
    // The lambda captures season by reference, so assigning the local changes the variant this
    // same loader sees, and season has to outlive the loader.
    AssetBundleVariantLoader island("island", [&season] { return season; }, false);
    EXPECT_FALSE(island.IsLoaded());
    EXPECT_EQ(island.GetFullBundleName(), "island.summer");
    island.Load();
    island.Load();
    EXPECT_EQ(game.Log().Count("island.summerasset bundle loaded"), 1) << "the same variant opens once";
    EXPECT_EQ(island.LoadPrefab("Island", false)->name(), "Island summer");
    EXPECT_FALSE(island.LoadPrefab("Nothing", false).alive());

    season = "winter";
    island.Load();
    EXPECT_EQ(island.LoadPrefab("Island", false)->name(), "Island winter");

    // A variant named by server data that was not shipped opens nothing, and the loader stays usable.
    season = "../common";
    EXPECT_THROW(island.Load(), vx::FileNotFoundException);
    EXPECT_THROW(AssetBundleVariantLoader("  ", "winter", false), vx::ArgumentException);
}

TEST_F(AssetBundleVariantLoaderTest, AnAsynchronousLoadCompletesOverTheFollowingFrames) {
    AssetBundleVariantLoader festive("event_based", "halloween", true);
    // No Load() is called in this test: this early request gets a dead reference and a log entry,
    // and the bundle is there once frames have run.
    EXPECT_FALSE(festive.LoadPrefab("Decorations", true).alive());
    EXPECT_TRUE(game.Log().Contains("Cannot get 'Decorations' from 'event_based.halloween': unable to load the assed bundle"));
    game.RunFrames(3);
    ASSERT_TRUE(festive.IsLoaded());
    EXPECT_EQ(festive.LoadPrefab("Decorations", false)->name(), "Halloween decorations");
}

} // namespace
