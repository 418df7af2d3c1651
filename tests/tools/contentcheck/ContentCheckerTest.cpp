/*
 * Runs the content checker on throwaway copies of the shipped asset bundles, damaged in one way
 * per case, and looks for the fault text that damage must give. The helpers parse a bundle, build
 * a new item list and write it back under the same name. The fixture notes the shipped folder in
 * SetUp, before a case changes VEXLINGS_STREAMING_ASSETS. CheckCopy then makes the copy, applies
 * the change, points the variable at it, starts a headless game and returns the faults.
 */
#include "tools/contentcheck/ContentChecker.h"

#include "tests/support/HeadlessGame.h"
#include "tests/support/data/SampleData.h"

#include "engine/assets/AssetBundleFile.h"
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Vexlings::Tools::ContentCheck::ContentChecker;

// A file that cannot be opened gives an empty vector here, without an error.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The iterators are of type char, so the braces pick the vector's range constructor and not a
    // list of two elements.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The old contents are cut off first, so a bundle that became shorter leaves no tail. The stream
// is flushed and closed when the function returns, before the game reads the file.
void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Rewrites a bundle of the copy without the asset at `path`.
void RemoveAsset(const fs::path& bundles, const std::string& bundle, const std::string& path) {
    const auto file = Engine::AssetBundleFile::Parse(ReadBytes(bundles / bundle));
    // Entries are copied over in their old order with their type and their deflated flag, so the
    // missing asset is the difference the checker meets.
    std::vector<Engine::AssetBundleFile::Item> items;
    for (std::size_t i = 0; i < file.entries().size(); ++i)
        if (file.entries()[i].path != path)
            items.push_back({std::string(file.entries()[i].path), std::string(file.entries()[i].type), file.Content(i), file.entries()[i].deflated});
    // A path that matches no entry leaves the counts equal, so a mistyped path fails here instead
    // of letting the case run on an undamaged bundle. A fatal assertion leaves just this function:
    // the caller still runs its check afterwards.
    ASSERT_LT(items.size(), file.entries().size()) << path << " is not in " << bundle;
    WriteBytes(bundles / bundle, Engine::AssetBundleFile::Write(items));
}

// Rewrites a bundle of the copy with the asset at `path` holding what the asset at `from` holds.
void ReplaceAsset(const fs::path& bundles, const std::string& bundle, const std::string& path, const std::string& from) {
    const auto file = Engine::AssetBundleFile::Parse(ReadBytes(bundles / bundle));
    std::vector<Engine::AssetBundleFile::Item> items;
    // The number of entries is no valid index, so it stands for "not found" until the loop meets
    // `from`.
    std::size_t source = file.entries().size();
    for (std::size_t i = 0; i < file.entries().size(); ++i)
        if (file.entries()[i].path == from) source = i;
    ASSERT_LT(source, file.entries().size()) << from << " is not in " << bundle;
    for (std::size_t i = 0; i < file.entries().size(); ++i) {
        // The item keeps its own path but takes type, bytes and deflated flag from the source. A
        // lookup by path therefore still succeeds, and the fault lies in what the asset holds.
        // Both assets have to be in the same bundle.
        const std::size_t content = file.entries()[i].path == path ? source : i;
        items.push_back({std::string(file.entries()[i].path), std::string(file.entries()[content].type), file.Content(content), file.entries()[content].deflated});
    }
    WriteBytes(bundles / bundle, Engine::AssetBundleFile::Write(items));
}

// Removes a bundle from the copy: its file and its line of the shipped list.
void RemoveBundle(const fs::path& bundles, const std::string& bundle) {
    fs::remove(bundles / bundle);
    std::ifstream in(bundles / "AssetBundles.list");
    std::string kept;
    // Names are compared as whole lines, so removing "race_pigs" would leave a line such as
    // "race_pigs_extra" alone.
    for (std::string line; std::getline(in, line);)
        if (line != bundle) kept += line + "\n";
    // The list is closed for reading before the same file is opened again and truncated.
    in.close();
    std::ofstream(bundles / "AssetBundles.list", std::ios::trunc) << kept;
}

// The checker on a copy of the bundles the build made, changed by each case.
class ContentCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep runs that go on at the same time out of each
        // other's folder.
        folder = fs::temp_directory_path() / ("vx-contentcheck-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(folder);
        // Taken before CheckCopy sets the variable, so that later copies start from the build's
        // bundles and not from a damaged copy.
        shipped = Engine::Application::streamingAssetsPath();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs without
        // bundles to copy.
        ASSERT_TRUE(fs::is_regular_file(fs::path(shipped) / "AssetBundles" / "AssetBundles.list"));
    }
    void TearDown() override {
        // The game goes before the folder it was started on is deleted. It is still alive here
        // when the check in CheckCopy threw.
        game.reset();
        ::unsetenv("VEXLINGS_STREAMING_ASSETS");
        fs::remove_all(folder);
    }

    // Starts from an empty folder and a full copy on each call, so the damage of one case never
    // adds to that of the next.
    std::vector<std::string> CheckCopy(const std::function<void(const fs::path&)>& change) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The target already exists, so the contents of the shipped folder land directly in it and
        // AssetBundles becomes its child.
        fs::copy(shipped, folder, fs::copy_options::recursive);
        change(folder / "AssetBundles");
        ::setenv("VEXLINGS_STREAMING_ASSETS", folder.c_str(), 1);
        // Made after the change and after the variable is set, so the game starts on the finished
        // copy.
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        auto faults = ContentChecker::Check(Vexlings::Testing::SampleDataDirectory().string());
        // Assigning a new game builds it before the old one is destroyed. Without this reset, the
        // next call would have two games alive at once.
        game.reset();
        return faults;
    }

    fs::path folder;
    std::string shipped;
    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

TEST_F(ContentCheckerTest, TheShippedContentPassesAndEachRemovalIsNamed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        const char* fault; // a text of the one fault expected, or empty for none
    };
    // The removals expect a "missing" fault, while the replacements keep the path and expect a
    // fault about the contents. For example, W_3.prefab taken out of "weapons" is reported as
    // missing, but W_3.prefab holding P_3.prefab is reported as lacking its body or shooter.
    const Case cases[] = {
        {"shipped", [](const fs::path&) {}, ""},
        {"weapon template", [](const fs::path& b) { RemoveAsset(b, "weapons", "Assets/Vexlings/Weapons/W_3.prefab"); },
         "weapon template 'W_3.prefab' is missing from bundle 'weapons'"},
        {"block look", [](const fs::path& b) { RemoveAsset(b, "building_blocks", "Assets/Vexlings/BuildingBlocks/BB_201.asset"); },
         "staged sprites 'BB_201' is missing from bundle 'building_blocks'"},
        {"skin part", [](const fs::path& b) { RemoveAsset(b, "skin_lions_snow", "Assets/Vexlings/Artworks/Skin/T_Head_Dead.png"); },
         "animal sprite 'T_Head_Dead' is missing from bundle 'skin_lions_snow'"},
        {"special move", [](const fs::path& b) { RemoveAsset(b, "race_goats", "Assets/Vexlings/Races/Goats/SpecialMove.prefab"); },
         "special move 'SpecialMove.prefab' is missing from bundle 'race_goats'"},
        {"special move without its move",
         [](const fs::path& b) {
             ReplaceAsset(b, "race_pigs", "Assets/Vexlings/Races/Pigs/SpecialMove.prefab", "Assets/Vexlings/Races/Pigs/Meatball.prefab");
         },
         "special move 'SpecialMove.prefab' of bundle 'race_pigs' carries no move of the Pigs"},
        {"block without its damage steps",
         [](const fs::path& b) {
             ReplaceAsset(b, "building_blocks", "Assets/Vexlings/BuildingBlocks/BB_802.prefab", "Assets/Vexlings/BuildingBlocks/Firework.prefab");
         },
         "block template 'BB_802.prefab' carries no BuildingBlock"},
        {"animal without its parts",
         [](const fs::path& b) {
             ReplaceAsset(b, "resources", "Assets/Vexlings/Animals/Small Vexling.prefab", "Assets/Vexlings/Animals/Small Vexling Placeholder.prefab");
         },
         "animal template 'Assets/Vexlings/Animals/Small Vexling.prefab' has no part 'Body'"},
        {"weapon without its shooter",
         [](const fs::path& b) { ReplaceAsset(b, "weapons", "Assets/Vexlings/Weapons/W_3.prefab", "Assets/Vexlings/Projectiles/P_3.prefab"); },
         "weapon template 'W_3.prefab' lacks its rigid body, its damageable body or its shooter on its root"},
        // Each projectile behaviour that needs its template's values finds them there.
        {"boomerang without its behaviour",
         [](const fs::path& b) { ReplaceAsset(b, "weapons", "Assets/Vexlings/Projectiles/P_7.prefab", "Assets/Vexlings/Projectiles/P_3.prefab"); },
         "projectile template 'P_7.prefab' carries no Boomerang"},
        {"drop without its dropped object",
         [](const fs::path& b) {
             // The damage is done to the Anvil, yet the fault names P_11.prefab, because the
             // dropped object is judged through the projectile whose DropFromTheSky refers to it.
             ReplaceAsset(b, "weapons", "Assets/Vexlings/Projectiles/Anvil.prefab", "Assets/Vexlings/Projectiles/P_3.prefab");
         },
         "projectile template 'P_11.prefab': its DropFromTheSky drops no object with its body, its damageable body and its DroppedObject"},
        {"random element without its colours",
         [](const fs::path& b) { ReplaceAsset(b, "weapons", "Assets/Vexlings/Projectiles/P_13.prefab", "Assets/Vexlings/Projectiles/P_3.prefab"); },
         "projectile template 'P_13.prefab' carries no RandomElementalDamage"},
        {"joint without its connectors and halves",
         [](const fs::path& b) {
             ReplaceAsset(b, "building_blocks", "Assets/Vexlings/Joints/J_4.prefab", "Assets/Vexlings/BuildingBlocks/BB_802.prefab");
         },
         "joint template 'J_4.prefab' carries no joint block or no physics joint"},
        {"boomerang weapon without its aim",
         [](const fs::path& b) { ReplaceAsset(b, "weapons", "Assets/Vexlings/Weapons/W_7.prefab", "Assets/Vexlings/Weapons/W_3.prefab"); },
         "weapon template 'W_7.prefab' throws a boomerang without the computer's aim bound to one"},
        {"race bundle", [](const fs::path& b) { RemoveBundle(b, "race_sharks"); }, "bundle 'race_sharks' is missing"},
        {"always-on bundle", [](const fs::path& b) { RemoveBundle(b, "banners"); }, "bundle 'banners' is missing"},
        // A template whose linked picture is gone cannot be read (the bundle lists its paths in lower case).
        {"linked picture", [](const fs::path& b) { RemoveAsset(b, "common", "Assets/Vexlings/Common/Ring.png"); },
         "'assets/vexlings/common/highlightcircle.prefab' of bundle 'common' cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto faults = CheckCopy(c.change);
        // An empty text marks the undamaged copy, which must give no fault. The message with
        // front() is evaluated only when the expectation fails, so it is not called on an empty
        // list.
        if (!*c.fault) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        // Ends the whole test, not just this case, because front() in the message below needs at
        // least one fault.
        ASSERT_FALSE(faults.empty());
        // One matching fault is enough, found as a part of its text. Further faults are allowed,
        // since one removal may be noticed in several places.
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                                [&](const std::string& f) { return f.find(c.fault) != std::string::npos; }))
            << faults.front();
    }
}

} // namespace
