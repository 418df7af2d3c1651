/*
 * Checks how names from a shipped list turn into file paths, using real files and symbolic links
 * in a temporary folder. The list is static state filled from the streaming-assets path, so each
 * test sets the path first, then resets the list, then resolves names.
 */
#include "assets/bundles/ShippedBundleList.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Vexlings::Game::Utils::ShippedBundleList;

// Two streaming-assets folders of the test's own, each shipping the bundle "alpha".
class ShippedBundleListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes running at the same time out of
        // each other's files.
        root = fs::temp_directory_path() / ("vx-shipped-" + std::to_string(::getpid()));
        for (const char* name : {"one", "two"}) {
            fs::create_directories(root / name / "AssetBundles");
            std::ofstream(root / name / "AssetBundles" / ShippedBundleList::kFileName) << "alpha\n";
            std::ofstream(root / name / "AssetBundles" / "alpha") << "bundle";
        }
    }
    void TearDown() override {
        // Both the path and the list are static and outlive the fixture, so they are cleared here,
        // or the next test could start with a folder that has been removed.
        Engine::Application::SetStreamingAssetsPath("");
        ShippedBundleList::Reset();
        fs::remove_all(root);
    }

    fs::path root;
};

TEST_F(ShippedBundleListTest, AListedNameResolvesInTheFolderOfTheListReadSinceTheLastReset) {
    Engine::Application::SetStreamingAssetsPath((root / "one").string());
    ShippedBundleList::Reset();
    // The expected path is canonical because the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(ShippedBundleList::ResolveFile("alpha"), fs::canonical(root / "one" / "AssetBundles" / "alpha").string());
    EXPECT_EQ(ShippedBundleList::ResolveFile("alpha"), fs::canonical(root / "one" / "AssetBundles" / "alpha").string());
    EXPECT_THROW(ShippedBundleList::ResolveFile("beta"), vx::ArgumentException);

    // Another folder comes with a reset, and from then on names resolve there.
    Engine::Application::SetStreamingAssetsPath((root / "two").string());
    ShippedBundleList::Reset();
    EXPECT_EQ(ShippedBundleList::ResolveFile("alpha"), fs::canonical(root / "two" / "AssetBundles" / "alpha").string());
}

TEST_F(ShippedBundleListTest, AListedLinkResolvesToItsFileOnlyWhenThatStaysInTheFolder) {
    const fs::path folder = root / "one" / "AssetBundles";
    // Opening the stream truncates the file, so this replaces the list from SetUp; it has to
    // happen before the Reset below for the new names to count.
    std::ofstream(folder / ShippedBundleList::kFileName) << "alpha\ninner\nouter\nabsent\n";
    // A relative link target is taken from the link's own folder, so this leads to the alpha
    // beside it.
    fs::create_symlink("alpha", folder / "inner");
    fs::create_symlink(root / "two" / "AssetBundles" / "alpha", folder / "outer");
    Engine::Application::SetStreamingAssetsPath((root / "one").string());
    ShippedBundleList::Reset();
    const std::string alpha = fs::canonical(folder / "alpha").string();
    EXPECT_EQ(ShippedBundleList::ResolveFile("alpha"), alpha);
    EXPECT_EQ(ShippedBundleList::ResolveFile("inner"), alpha) << "a link inside the folder leads to its file";
    EXPECT_THROW(ShippedBundleList::ResolveFile("outer"), vx::ArgumentException) << "a link may not reach out";
    // Only the folder goes through canonical(), which throws for a path that does not exist.
    EXPECT_EQ(ShippedBundleList::ResolveFile("absent"), (fs::canonical(folder) / "absent").string())
        << "a listed file not there yet resolves where it would be";
}

} // namespace
