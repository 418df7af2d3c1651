/*
 * Checks when asset bundles are opened, fully loaded and released, both by direct calls and by
 * scene changes. SetUp starts a new game and registers three scenes; Enter switches to one of them
 * and runs the frame after which it must be active. A bundle that is merely open is kept apart
 * from one that is fully loaded, because the unload call acts on the latter alone. Object identity
 * shows reuse, and a dead reference shows that a bundle was released.
 */
#include "assets/AssetBundleManager.h"

#include "assets/ResourceManager.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "models/fortress/Composition.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/data/SampleStaticData.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Utils::AssetBundleManager;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Game::Utils::ToString;

// The order counts: LoadedSceneBundles collects names in this order, and the scene cases compare
// whole vectors, so an expected list must follow it as well.
const std::vector<std::string> kSceneBundles{"building_blocks", "weapons", "special_effects", "battlefield_sounds",
                                             "skin_bones_naked"};

// The shipped bundles the build generated, under the real frame loop.
class AssetBundleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        // The builders are empty, so these scenes bring no objects of their own.
        for (const char* name : {"MainMenu", "Battlefield", "Workshop"})
            Engine::SceneManager::RegisterScene(name, [](Engine::Scene) {});
    }
    void TearDown() override { game.reset(); }

    // A fatal assertion in a helper leaves only the helper, so after a failed switch the calling
    // test still goes on to its own checks.
    void Enter(Scene scene) {
        ExecutionFlow::Load(scene);
        game->RunFrame();
        ASSERT_TRUE(ExecutionFlow::IsActive(scene));
    }

    std::vector<std::string> LoadedSceneBundles() const {
        std::vector<std::string> loaded;
        for (const auto& name : kSceneBundles)
            if (AssetBundleManager::IsFullyLoaded(name)) loaded.push_back(name);
        return loaded;
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
};

TEST_F(AssetBundleManagerTest, ABundleOpensOnceAndReleasingItDestroysWhatCameFromIt) {
    const auto first = AssetBundleManager::Load<Engine::SceneObject>("weapons", "W_3.prefab", nullptr, true);
    // Asset names match whatever their case, unlike bundle names: "Weapons" is refused in
    // OnlyShippedBundlesOpen.
    const auto second = AssetBundleManager::Load<Engine::SceneObject>("weapons", "w_3.PREFAB", nullptr, true);
    ASSERT_TRUE(first.alive());
    EXPECT_EQ(first.get(), second.get()) << "the second request reuses the open bundle";
    // The last argument picks how a missing asset is reported: an empty reference for false, an
    // exception for true.
    EXPECT_FALSE(AssetBundleManager::Load<Engine::SceneObject>("weapons", "W_999.prefab", nullptr, false).alive());
    EXPECT_THROW(AssetBundleManager::Load<Engine::SceneObject>("weapons", "W_999.prefab", nullptr, true),
                 vx::Exception);

    // Only open, not fully loaded: releasing does nothing; a name never asked for neither.
    AssetBundleManager::EnsureAssetBundleIsUnloaded("weapons");
    AssetBundleManager::EnsureAssetBundleIsUnloaded("never_asked_for");
    EXPECT_TRUE(first.alive());

    // The bundle is already open from the loads above. Full loading is what lets the next unload
    // take effect, and that unload also destroys `first`, which was made before this call.
    AssetBundleManager::EnsureAssetBundleIsFullyLoaded("weapons");
    EXPECT_TRUE(AssetBundleManager::IsFullyLoaded("weapons"));
    AssetBundleManager::EnsureAssetBundleIsUnloaded("weapons");
    EXPECT_FALSE(AssetBundleManager::IsFullyLoaded("weapons"));
    EXPECT_FALSE(first.alive()) << "releasing the bundle destroys the objects loaded from it";
    const auto again = AssetBundleManager::Load<Engine::SceneObject>("weapons", "W_3.prefab", nullptr, true);
    EXPECT_TRUE(again.alive()) << "the next request opens the file again";
}

// The number the next engine object will get: objects are numbered as they are made.
std::uint64_t NextObjectNumber() { return vx::MakeObject<Engine::Texture2D>(1, 1)->InstanceId() + 1; }

TEST_F(AssetBundleManagerTest, AFullyLoadedBundleMakesEachAssetOnItsFirstRequestAndReleasesItWithTheRest) {
    const std::uint64_t before = NextObjectNumber();
    AssetBundleManager::EnsureAssetBundleIsFullyLoaded("weapons");
    ASSERT_TRUE(AssetBundleManager::IsFullyLoaded("weapons"));
    // The probe makes an object itself: if it gets number n, `before` is n + 1, and with nothing
    // made in between the second probe gets n + 1 and returns n + 2, a difference of 1. Staying
    // below 5 therefore allows at most three objects for the full load.
    EXPECT_LT(NextObjectNumber() - before, 5u) << "holding the bundle made none of its many assets";

    // Made on request, the same object each time, the last entry as well as the first.
    const auto weapon = AssetBundleManager::Load<Engine::SceneObject>("weapons", "W_3.prefab", nullptr, true);
    ASSERT_TRUE(weapon.alive());
    // The name also matches without its extension, and still gives the object made by the first
    // request.
    EXPECT_EQ(AssetBundleManager::Load<Engine::SceneObject>("weapons", "w_3", nullptr, true).get(), weapon.get());
    const auto names = AssetBundleManager::GetAllAssetNames("weapons");
    ASSERT_FALSE(names.empty());
    // Requested as the base type because the kind of the last listed asset is not known here.
    const auto last = AssetBundleManager::Load<vx::Object>("weapons", names.back(), nullptr, true);
    ASSERT_TRUE(last.alive());

    AssetBundleManager::EnsureAssetBundleIsUnloaded("weapons");
    EXPECT_FALSE(weapon.alive()) << "assets made after the full load go with the bundle too";
    // The reference still reaches its object after the release, so the destroyed state can be read
    // through it.
    EXPECT_TRUE(last->IsDestroyed());
}

TEST_F(AssetBundleManagerTest, SceneBundlesFollowTheActiveSceneAndTheAlwaysOnOnesStay) {
    // Needed before the first check, which expects the always-on bundles to be held before any
    // scene is entered.
    ResourceManager::EnsureFullInitialization();
    for (const auto& name : AssetBundleManager::AlwaysOnBundles()) EXPECT_TRUE(AssetBundleManager::IsFullyLoaded(name)) << name;
    struct Case {
        Scene scene;
        std::vector<std::string> loaded;
    };
    // The rows build on each other: Workshop must drop four of the five bundles the battlefield
    // loaded, MainMenu the remaining one, and the second Battlefield row must load all five again
    // from none.
    const Case cases[] = {
        {Scene::Battlefield, kSceneBundles},
        {Scene::Workshop, {"building_blocks"}},
        {Scene::MainMenu, {}},
        {Scene::Battlefield, kSceneBundles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.scene));
        Enter(c.scene);
        EXPECT_EQ(LoadedSceneBundles(), c.loaded);
        for (const auto& name : AssetBundleManager::AlwaysOnBundles()) EXPECT_TRUE(AssetBundleManager::IsFullyLoaded(name)) << name;
    }
}

TEST_F(AssetBundleManagerTest, RaceBundlesOfAMatchAreHeldUntilTheNextSceneChange) {
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Models::Composition left, right;
    left.SkinId = 51;  // the lions' snow skin
    right.SkinId = 90; // the turtles' naked skin
    AssetBundleManager::EnsureRaceAssetsAreFullyLoaded(left);
    AssetBundleManager::EnsureRaceAssetsAreFullyLoaded(right);
    // Repeating the left side must not add entries: the list stays at four names, in the order of
    // their first request, with each skin bundle ahead of its race bundle.
    AssetBundleManager::EnsureRaceAssetsAreFullyLoaded(left);
    const std::vector<std::string> held{"skin_lions_snow", "race_lions", "skin_turtles_naked", "race_turtles"};
    EXPECT_EQ(AssetBundleManager::CurrentlyFullyLoadedRaceBundles(), held);
    for (const auto& name : held) EXPECT_TRUE(AssetBundleManager::IsFullyLoaded(name)) << name;

    // While a replay is shown the race bundles stay; the next scene change after it releases them.
    auto* replay = Vexlings::Game::Battlefield::ReplayManager::Singleton();
    Engine::DontDestroyOnLoad(replay->gameObject()); // the booth outlives the scene it started in
    Enter(Scene::Workshop);
    EXPECT_EQ(AssetBundleManager::CurrentlyFullyLoadedRaceBundles(), held);
    for (const auto& name : held) EXPECT_TRUE(AssetBundleManager::IsFullyLoaded(name)) << name;
    // Destroyed at once rather than at the end of a frame, because the next line asks whether a
    // replay is active without running a frame in between.
    Engine::DestroyImmediate(replay->gameObject());
    ASSERT_FALSE(Vexlings::Game::Battlefield::ReplayManager::IsActive());

    Enter(Scene::MainMenu);
    EXPECT_TRUE(AssetBundleManager::CurrentlyFullyLoadedRaceBundles().empty());
    for (const auto& name : held) EXPECT_FALSE(AssetBundleManager::IsFullyLoaded(name)) << name;

    // No skin is set on this composition, so there is no race to load for; any exception type is
    // accepted.
    Vexlings::Models::Composition unskinned;
    EXPECT_ANY_THROW(AssetBundleManager::EnsureRaceAssetsAreFullyLoaded(unskinned));
}

// Bundle names can come from server data (race and skin names, configured variants): only the
// shipped ones open, and no name reaches outside the bundle folder.
TEST_F(AssetBundleManagerTest, OnlyShippedBundlesOpen) {
    for (const char* name : {"skin_lions_unknown", "../AssetBundles/weapons", "weapons/../common", "/etc/passwd", "Weapons",
                             "AssetBundles.list"}) {
        SCOPED_TRACE(name);
        // The flag is false, which for a missing asset would only give an empty reference; an
        // unknown bundle name throws all the same.
        EXPECT_THROW(AssetBundleManager::Load<Engine::SceneObject>(name, "W_3.prefab", nullptr, false),
                     vx::FileNotFoundException);
    }
    // The same request under the plain name succeeds, so the refusals above come from the bundle
    // names and not from the asset or the flag.
    EXPECT_TRUE(AssetBundleManager::Load<Engine::SceneObject>("weapons", "W_3.prefab", nullptr, false).alive());
}

} // namespace
