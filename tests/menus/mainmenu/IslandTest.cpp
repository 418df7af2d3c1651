/*
 * Drives the main-menu island without a window, from the opening of its art bundles to its zones,
 * camera and lava light. One bare test covers the bundles. IslandTest then builds a game by hand
 * around a player it can put at a level, while IslandWithDataTest boots against the development
 * backend to get real data and a festive variant. The island is a singleton that depends on static
 * state such as the logged-in player and the bundles, so both fixtures fill that state before they
 * first ask for it. In IslandTest a frame is a fixed slice of time, so glides and delays are
 * checked by counting frames.
 */
#include "menus/mainmenu/Island.h"

#include "menus/mainmenu/MainMenuZone.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "assets/bundles/AssetBundleVariantLoader.h"
#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "data/versioned/LoadingStatus.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "utils/prefs/MultipleSelectorCategories.h"
#include "utils/prefs/Prefs.h"
#include "runtime/exceptions/ElementNotFoundException.h"
#include "menus/players/PlayerBannerSprite.h"
#include "data/Cache.h"
#include "base/errors/Exception.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/DeviceBootTest.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/platform/BuildSettings.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/events/PointerEventData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>
#include <memory>
#include <string>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::Data::GameData;
using Vexlings::Game::Data::LoadingStatus;
using Vexlings::Game::Menu::Island;
using Vexlings::Game::Menu::IslandSections;
using Vexlings::Game::Menu::MainMenuZone;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

// The asset database's full initialisation has the island open its seasonal dressing.
TEST(IslandBundlesTest, TheFullInitialisationPreloadsTheSeasonalBundleAndNoFestiveOneUnconfigured) {
    Vexlings::Testing::HeadlessGame game;
    // The bundle pointer is static, so this holds as long as nothing in the process has
    // initialised the assets before. Initialisation sets the pointer at once, but the loading is
    // given three frames before it is checked.
    EXPECT_EQ(Island::SeasonalBundle(), nullptr);
    ResourceManager::EnsureFullInitialization();
    auto* seasonal = Island::SeasonalBundle();
    ASSERT_NE(seasonal, nullptr);
    game.RunFrames(3);
    ASSERT_TRUE(seasonal->IsLoaded());
    const std::string name = seasonal->LoadPrefab("Island", false)->name();
    // Either dressing passes, so the result does not hang on which seasonal variant is picked.
    EXPECT_TRUE(name == "Island summer" || name == "Island winter") << name;
    // A missing festive variant shows as a bundle that is not loaded, not as a null pointer.
    EXPECT_FALSE(Island::FestiveBundle()->IsLoaded()) << "no festive variant is configured";
}

// The shipped island, woken over a logged-in player whose data are loaded.
class IslandTest : public ::testing::Test {
protected:
    // The order matters: the game comes first, then the scenes and assets, then the player and the
    // static data status. The island is not asked for here, so it wakes in the test body with all
    // of this in place.
    void SetUp() override {
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        // At 0.02 s a frame, 50 frames make a second; the frame counts in the tests below are
        // worked out from this.
        game->Driver().SetFrameDuration(0.02);
        // The scenes the zones open are not built yet: empty stand-ins take their loads.
        for (Scene scene : {Scene::MatchMakingMenu, Scene::Arena, Scene::WorkshopSelection, Scene::Ranked})
            Engine::SceneManager::RegisterScene(ToString(scene), [](Engine::Scene) {});
        ResourceManager::EnsureFullInitialization();
        game->RunFrames(3);
        player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(5);
        AuthenticationManager::SetLoggedInPlayer(player);
        GameData::Singleton()->SetStaticDataStatus(LoadingStatus::FullyLoaded);
    }
    // The logged-in player and the bundles are static and outlive the fixture, so they are cleared
    // here to give the next test a fresh start.
    void TearDown() override {
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        game.reset();
        Vexlings::Game::Utils::AssetBundleManager::ResetForNewRun();
    }
    // The level is set through experience points. Because the test writes them straight into the
    // player, the zones have to be told to refresh, or an island that is already awake would keep
    // its old locks.
    Island& IslandAtLevel(int level) {
        player->ExperiencePoints = Vexlings::Models::Player::LevelToXp(static_cast<std::int16_t>(level));
        Island* island = Island::Singleton();
        island->RefreshZones();
        return *island;
    }
    // Calls the zone's handler directly with default event data, so no screen position or hit test
    // takes part.
    static void Touch(MainMenuZone& zone) {
        Engine::PointerEventData data;
        zone.OnPointerDown(data);
    }
    // Looks the main camera up at each call instead of keeping it, as the tests change scenes
    // between reads. A main camera must exist.
    static Engine::Camera& Camera() { return *Engine::Camera::main(); }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
    // Shared with AuthenticationManager, so that experience points changed through this pointer
    // count for the logged-in player.
    std::shared_ptr<Vexlings::Models::PlayerFull> player;
};

// The shipped zones lock by the level of their feature; the lock message says the level.
TEST_F(IslandTest, ZonesUnlockAtTheLevelOfTheirFeature) {
    struct Row {
        int level;
        std::map<IslandSections, std::string> locked; // section -> its lock message; others unlocked
    };
    const std::string at3 = "Unlocks at\nlevel 3", at5 = "Unlocks at\nlevel 5", at7 = "Unlocks at\nlevel 7",
                      at10 = "Unlocks at\nlevel 10";
    // The levels are inclusive: at level 3 the Random entry is already gone, and at level 7 Shop
    // and Friends open together. The rows go up in level, so each one also shows that a refresh
    // takes locks away.
    const Row rows[] = {
        {1,
         {{IslandSections::Random, at3},
          {IslandSections::Designer, at5},
          {IslandSections::Shop, at7},
          {IslandSections::Friends, at7},
          {IslandSections::Ranked, at10}}},
        {3, {{IslandSections::Designer, at5}, {IslandSections::Shop, at7}, {IslandSections::Friends, at7}, {IslandSections::Ranked, at10}}},
        {7, {{IslandSections::Ranked, at10}}},
        {10, {}},
    };
    for (const Row& row : rows) {
        Island& island = IslandAtLevel(row.level);
        // Local, News and Exit stand in no row's map, so they must be open even at level 1.
        for (IslandSections section : {IslandSections::Friends, IslandSections::Local, IslandSections::Random, IslandSections::Designer,
                                       IslandSections::Shop, IslandSections::Ranked, IslandSections::News, IslandSections::Exit}) {
            MainMenuZone* zone = island.GetZone(section, true);
            const auto locked = row.locked.find(section);
            SCOPED_TRACE("level " + std::to_string(row.level) + ", " + vx::EnumToString(section));
            EXPECT_EQ(zone->IsEnabled(), locked == row.locked.end());
            ASSERT_TRUE(zone->UnlockText().alive());
            EXPECT_EQ(zone->UnlockText()->gameObject()->activeSelf(), locked != row.locked.end());
            // The text is compared just for locked zones; for the others it is enough that the
            // message object is inactive.
            if (locked != row.locked.end()) {
                EXPECT_EQ(zone->UnlockText()->text(), locked->second);
            }
            EXPECT_EQ(zone->SignText()->fontMaterial(),
                      zone->IsEnabled() ? island.EnabledZoneFontMaterial() : island.DisabledZoneFontMaterial());
        }
    }
}

// A locked zone's touch pulses its message and leaves the camera where it is; an unlocked one
// glides there and, 1.1 s later, opens its scene. A second touch meanwhile, on any zone, does nothing.
TEST_F(IslandTest, OneZoneActsAtATimeAndALockedOneNeverMovesTheCamera) {
    // Level 3 gives both kinds of zone at once: Random has just opened and Ranked stays locked
    // until 10.
    Island& island = IslandAtLevel(3);
    // The seasonal dressing lies behind the zones.
    ASSERT_GT(island.gameObject()->childCount(), 0);
    EXPECT_EQ(island.gameObject()->GetChild(0)->name(), "SeasonBasedAssets");
    EXPECT_EQ(island.CurrentSection(), IslandSections::WholeIsland);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), 10.8f);

    Touch(*island.GetZone(IslandSections::Ranked, true));
    // Thirty frames, or 0.6 s, give a glide that should not have started time to show in the
    // camera size.
    game->RunFrames(30);
    EXPECT_EQ(island.CurrentSection(), IslandSections::WholeIsland);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), 10.8f);
    EXPECT_FALSE(MainMenuZone::IsMovingToAnotherZone());

    Touch(*island.GetZone(IslandSections::Random, true));
    // The moving flag and the new section are set by the touch itself, so they are checked before
    // a frame has run.
    EXPECT_TRUE(MainMenuZone::IsMovingToAnotherZone());
    EXPECT_EQ(island.CurrentSection(), IslandSections::Random);
    game->RunFrames(10);
    // News has no lock, so the move still under way is the one thing that can turn this touch
    // away.
    Touch(*island.GetZone(IslandSections::News, true));
    EXPECT_EQ(island.CurrentSection(), IslandSections::Random) << "the second touch came within 1.1 s";
    game->RunFrames(35); // 0.9 s after the first touch
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen));
    EXPECT_LT(Camera().orthographicSize(), 10.8f);
    // 10 + 35 + 15 frames make 60, or 1.2 s since the touch, just past the 1.1 s after which the
    // scene opens.
    game->RunFrames(15);
    EXPECT_TRUE(ExecutionFlow::IsActive(Scene::Arena)) << "the zone opened its scene";
    EXPECT_FALSE(MainMenuZone::IsMovingToAnotherZone());
    EXPECT_NEAR(Camera().orthographicSize(), 5.0f, 0.01f);
    const auto spot = island.GetZone(IslandSections::Random, true)->ZoomedSpot();
    EXPECT_NEAR(Camera().gameObject()->transform().position().x, spot.x, 0.01f);
    EXPECT_NEAR(Camera().gameObject()->transform().position().y, spot.y, 0.01f);
}

// The section already current, or no section at all, leaves the camera alone; a section without
// a zone is an error.
TEST_F(IslandTest, TheCurrentSectionOrUndefinedDoesNotMoveTheCamera) {
    Island& island = IslandAtLevel(10);
    island.SetCurrentSection(IslandSections::Ranked);
    game->RunFrames(60);
    const float size = Camera().orthographicSize();
    EXPECT_NEAR(size, 5.0f, 0.01f);
    // 6.0 is neither the zoomed size (5.0) nor the whole-island size (10.8), so a glide started by
    // either of the next two calls would move the camera off it and be noticed.
    Camera().SetOrthographicSize(6.0f);
    island.SetCurrentSection(IslandSections::Ranked);
    island.SetCurrentSection(IslandSections::Undefined);
    game->RunFrames(60);
    EXPECT_FLOAT_EQ(Camera().orthographicSize(), 6.0f);
    EXPECT_EQ(island.CurrentSection(), IslandSections::Ranked);
    // One entry for two calls: repeating the current section logs nothing of the kind, and
    // Undefined logs once without changing the section.
    EXPECT_EQ(game->Log().Count("Trying to zoom on 'Undefined' island section"), 1);
    island.SetCurrentSection(IslandSections::WholeIsland);
    game->RunFrames(60);
    EXPECT_NEAR(Camera().orthographicSize(), 10.8f, 0.01f);
    // SetCurrentSection takes Undefined with a log line, while SetZoomedView, which needs a zone
    // to zoom on, throws.
    EXPECT_THROW(island.SetZoomedView(IslandSections::Undefined, 0.0f), Vexlings::Exceptions::ElementNotFoundException);
}

// The zone signs leave a zoomed view and come back with the whole island; the lava light glows
// between full and 0.45 alpha, back and forth.
TEST_F(IslandTest, TheSignsLeaveAZoomedViewAndTheLavaLightGlows) {
    Island& island = IslandAtLevel(10);
    ASSERT_TRUE(island.ZoneLabelsAnimator().alive());
    const auto sign = island.GetZone(IslandSections::Ranked, true)->SignText();
    game->RunFrames(20);
    EXPECT_FALSE(island.ZoneLabelsAnimator()->GetBool("Hidden"));
    EXPECT_NEAR(sign->gameObjectPtr()->transform().localScale().x, 1.0f, 0.01f);
    struct Row {
        IslandSections section;
        bool hidden;
    };
    // Each row starts from the view the row before it left, so the signs go away, come back and go
    // away again.
    for (const Row row : {Row{IslandSections::Ranked, true}, Row{IslandSections::WholeIsland, false}, Row{IslandSections::Random, true}}) {
        island.SetCurrentSection(row.section);
        game->RunFrames(40);
        SCOPED_TRACE(vx::EnumToString(row.section));
        EXPECT_EQ(island.ZoneLabelsAnimator()->GetBool("Hidden"), row.hidden);
        // Hiding is read from the sign's scale, which shrinks to 0; the 40 frames (0.8 s) let the
        // animation finish first.
        EXPECT_NEAR(sign->gameObjectPtr()->transform().localScale().x, row.hidden ? 0.0f : 1.0f, 0.01f);
    }

    ASSERT_TRUE(island.LavaAnimation.alive());
    const auto lava = island.gameObjectPtr()->FindChild("LavaLight")->GetComponent<Engine::SpriteRenderer>();
    // Both start at the opposite end of the range, so the first frames already replace them with
    // real readings.
    float lowest = 1.0f, highest = 0.0f;
    for (int frame = 0; frame < 150; ++frame) { // 3 s: down and back up
        game->RunFrames(1);
        lowest = std::min(lowest, lava->color().a);
        highest = std::max(highest, lava->color().a);
    }
    // Alpha is sampled once a frame and a turning point can fall between two samples, hence the
    // tolerance.
    EXPECT_NEAR(lowest, 0.45f, 0.03f);
    EXPECT_NEAR(highest, 1.0f, 0.03f);
}

// The bazaar zone opens the bazaar scene last chosen; a stored value that is no bazaar scene means
// the fortresses.
TEST_F(IslandTest, TheBazaarOpensTheLastBazaarSceneChosen) {
    // SetUp registers no bazaar scenes, so the ones this test opens are added here.
    for (Scene scene : {Scene::BazaarFortresses, Scene::BazaarRaces, Scene::BazaarWeapons})
        Engine::SceneManager::RegisterScene(ToString(scene), [](Engine::Scene) {});
    struct Row {
        const char* name;
        // Kept as a plain integer, since the preference can hold numbers that are no bazaar scene.
        int stored;
        Scene opened;
    };
    const Row rows[] = {
        {"the races", static_cast<int>(Scene::BazaarRaces), Scene::BazaarRaces},
        {"the weapons", static_cast<int>(Scene::BazaarWeapons), Scene::BazaarWeapons},
        {"a scene outside the bazaar", static_cast<int>(Scene::Ranked), Scene::BazaarFortresses},
        {"a panel number", 1, Scene::BazaarFortresses},
        {"negative", -1, Scene::BazaarFortresses},
    };
    for (const Row& row : rows) {
        // Written before each opening, because OpenBazaar has to act on the value stored at that
        // moment.
        Vexlings::Game::Utils::Prefs::Set(Vexlings::Game::Menu::MultipleSelectorCategories::Bazaar, row.stored);
        Island::Singleton()->OpenBazaar();
        game->RunFrames(5);
        EXPECT_TRUE(ExecutionFlow::IsActive(row.opened)) << row.name;
    }
}

// The shipped island over the development backend's data, with a festive variant configured: the
// island wakes once the festive bundle has opened.
class IslandWithDataTest : public Vexlings::Testing::DeviceBootTest {
protected:
    IslandWithDataTest() : DeviceBootTest("Islander") {}
    void Boot() override {
        // The file must be complete before the base class boots the game. The temporary stream
        // closes at the end of this statement, which flushes it.
        std::ofstream(dir / "remote-config.txt") << "FestiveBundleVariant = halloween\n";
        DeviceBootTest::Boot();
    }
    void SetUp() override {
        DeviceBootTest::SetUp();
        ASSERT_TRUE(WaitForLogInAndStaticData());
        ResourceManager::EnsureFullInitialization();
        // Both bundles must be open before the singleton is first fetched below, so that the
        // island wakes with the festive and seasonal art at hand.
        ASSERT_TRUE(RunUntil([] { return Island::SeasonalBundle()->IsLoaded() && Island::FestiveBundle()->IsLoaded(); }, 600));
        island = Island::Singleton();
    }

    // Set at the end of SetUp. A fatal failure there keeps the test body from running, so the
    // tests use it without a null check.
    Island* island = nullptr;
};

// The arena banners wear a skin of the static data and a colour of the banner colours.
TEST_F(IslandWithDataTest, TheArenaBannersWearASkinAndAColour) {
    const auto& colors = ResourceManager::Singleton()->AvailableBannerColors;
    ASSERT_FALSE(colors.empty());
    for (const auto& banner : {island->LeftArenaBanner(), island->RightArenaBanner()}) {
        ASSERT_TRUE(banner.alive());
        ASSERT_TRUE(banner->Portrait().alive());
        EXPECT_TRUE(banner->Portrait()->sprite().alive());
        // Looked up by equality, so the banner must wear one of the listed colours unchanged, with
        // no tint or fade.
        EXPECT_NE(std::find(colors.begin(), colors.end(), banner->Background()->color()), colors.end());
    }
    EXPECT_THROW(island->LeftArenaBanner()->SetSkin(nullptr), vx::ArgumentNullException);
}

// The festive decorations and the seasonal dressing lie behind the rest, the festive ones first.
TEST_F(IslandWithDataTest, TheFestiveAndSeasonalArtLieBehindTheIsland) {
    // Checked as fatal because the lines below index children 0 and 1.
    ASSERT_GE(island->gameObjectPtr()->childCount(), 2);
    EXPECT_EQ(island->gameObjectPtr()->GetChild(0)->name(), "EventBasedAssets");
    EXPECT_EQ(island->gameObjectPtr()->GetChild(1)->name(), "SeasonBasedAssets");
    // The festive container must also hold something; an empty one would pass the name check
    // alone.
    EXPECT_GE(island->gameObjectPtr()->GetChild(0)->childCount(), 1);
}

} // namespace
