/*
 * Drives scene changes through ExecutionFlow in a headless game and checks which events it raises,
 * in what order, and what it reports about the scenes while they run. Recorders subscribed by Boot
 * and a probe component in the loaded scenes write to one list, so component waking can be placed
 * among the events. A change is requested with Load and completes as frames are run; with a menu
 * scene and resource manager present it goes through a background load that the menu can hold
 * back. Further tests cover bundles and crash metadata, forced reloads, changes made directly
 * through the engine, quitting, and failing subscribers.
 */
#include "runtime/events/SceneChangeEvents.h"
#include "tests/support/HeadlessGame.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "assets/ResourceTemplates.h"
#include "menus/framework/BaseMenuScene.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/CrashReporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Game::AssetsDatabase::ResourceTemplates;
using Vexlings::Game::Utils::AssetBundleManager;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Game::Utils::ToString;
using Vexlings::Testing::HeadlessGame;
using Events = ExecutionFlow::SceneChangeEvents;

std::vector<std::string> g_events;

// What the hub tells at the moment of an event.
void Record(const std::string& what) {
    // The hub's state is read at the moment of the event and stored with its name, so one
    // comparison of lists checks the order and the state together.
    g_events.push_back(what + " active=" + ToString(ExecutionFlow::ActiveScene()) +
                       " prev=" + ToString(ExecutionFlow::PreviousScene()) +
                       " changing=" + (ExecutionFlow::IsChangingScene() ? "1" : "0"));
}

class TestMenuScene final : public Engine::ComponentBase<TestMenuScene, Vexlings::Game::Menu::BaseMenuScene> {
public:
    bool hold = false;
    bool HoldsSceneChange() const override { return hold; }
};

// Placed in the new scene: its waking shows where the scene's components wake among the events.
class WakeProbe final : public Engine::ComponentBase<WakeProbe> {
public:
    void Awake() override { Record("Awake"); }
};

class SceneChangeEventsTest : public ::testing::Test {
protected:
    // Called by the tests themselves instead of a SetUp, since some of them need a new game for
    // each case. The events are static and are subscribed to again on each call, so the expected
    // lists, which hold each event once, rely on subscriptions not outliving a game.
    void Boot() {
        g_events.clear();
        game = std::make_unique<HeadlessGame>();
        for (const char* name : {"MainMenu", "Battlefield", "Maintenance"})
            Engine::SceneManager::RegisterScene(name, [](Engine::Scene) {
                Engine::SceneObject::Create("Probe")->AddComponent<WakeProbe>();
            });
        Events::AsyncLoadingStarting += [](Scene next) { Record("AsyncLoadingStarting(" + ToString(next) + ")"); };
        Events::BeforeDestroy += [] { Record("BeforeDestroy"); };
        // Passing false keeps the subscription beyond the first raise; in the bundle test below, a
        // subscriber added this way is called for both loads.
        Events::BeforeAwake.Subscribe(vx::Delegate<void()>([] { Record("BeforeAwake"); }), false);
        Events::FullyInitialized += [] { Record("FullyInitialized"); };
    }
    // A menu scene with the resource manager present: the framework then loads asynchronously.
    vx::ObjectRef<TestMenuScene> EnterMenuScene() {
        auto resourceManagerTemplate = Engine::SceneObject::CreateTemplate("ResourceManager");
        resourceManagerTemplate->AddComponent<ResourceManager>();
        ResourceTemplates::Register("ResourceManager", resourceManagerTemplate);
        ResourceManager::Singleton();
        return Engine::SceneObject::Create("Menu")->AddComponent<TestMenuScene>();
    }
    // The game goes first; the templates, bundle state and crash reporter are reached through
    // static calls and would otherwise carry over into the next test.
    void TearDown() override {
        game.reset();
        ResourceTemplates::Clear();
        AssetBundleManager::ResetForNewRun();
        Engine::CrashReporter::SetInstance(nullptr);
    }

    std::unique_ptr<HeadlessGame> game;
};

TEST_F(SceneChangeEventsTest, ASceneChangeRaisesTheFourEventsInOrder) {
    // Only BeforeDestroy still sees the old scene and a change in progress. From BeforeAwake on,
    // the new scene is active, the old one is the previous scene and the changing flag is already
    // down, even before the components wake.
    const std::vector<std::string> fromTheOldSceneOn{
        "BeforeDestroy active=QuarnetSplashScreen prev=Invalid changing=1",
        "BeforeAwake active=MainMenu prev=QuarnetSplashScreen changing=0",
        "Awake active=MainMenu prev=QuarnetSplashScreen changing=0",
        "FullyInitialized active=MainMenu prev=QuarnetSplashScreen changing=0",
    };
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "asynchronous" : "immediate");
        Boot();
        vx::ObjectRef<TestMenuScene> menu;
        if (async) menu = EnterMenuScene();
        ASSERT_EQ(ExecutionFlow::ActiveScene(), Scene::QuarnetSplashScreen);
        g_events.clear();

        ExecutionFlow::Load(Scene::MainMenu);
        if (async) {
            // Loaded in the background, then held by the menu scene: the old scene stays active.
            menu->hold = true;
            game->RunFrames(3);
            EXPECT_EQ(g_events, (std::vector<std::string>{
                                    "AsyncLoadingStarting(MainMenu) active=QuarnetSplashScreen prev=Invalid changing=1"}));
            EXPECT_TRUE(ExecutionFlow::IsChangingScene());
            EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen));
            menu->hold = false;
            // The start of the background load has been checked, so clearing the list lets both
            // the immediate and the asynchronous pass compare against the same four entries.
            g_events.clear();
        }
        game->RunFrames(2);
        EXPECT_EQ(g_events, fromTheOldSceneOn);
        // Ends this pass's game so that the next Boot starts again from the splash screen with no
        // previous scene.
        game.reset();
    }
}

TEST_F(SceneChangeEventsTest, BundlesAndCrashMetadataFollowTheNewSceneBeforeItWakes) {
    Boot();
    auto crashReporter = std::make_shared<Engine::LocalCrashReporter>();
    Engine::CrashReporter::SetInstance(crashReporter);
    struct Seen {
        bool weapons, buildingBlocks;
        std::string crashScene;
    };
    std::vector<Seen> seen;
    // The values are taken inside BeforeAwake, because the point is that bundles and metadata are
    // already up to date before the new scene's components wake. Reading them after the frame
    // would not show that.
    Events::BeforeAwake.Subscribe(vx::Delegate<void()>([&] {
                                      seen.push_back({AssetBundleManager::IsFullyLoaded("weapons"),
                                                      AssetBundleManager::IsFullyLoaded("building_blocks"),
                                                      crashReporter->GetMetadata("Current scene").value_or("")});
                                  }),
                                  false);
    ExecutionFlow::Load(Scene::Battlefield);
    game->RunFrame();
    ExecutionFlow::Load(Scene::MainMenu);
    game->RunFrame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].weapons && seen[0].buildingBlocks);
    EXPECT_EQ(seen[0].crashScene, "Battlefield");
    // Neither bundle may still be loaded: leaving Battlefield for the menu has to release both
    // before the menu wakes.
    EXPECT_FALSE(seen[1].weapons || seen[1].buildingBlocks);
    EXPECT_EQ(seen[1].crashScene, "MainMenu");
}

TEST_F(SceneChangeEventsTest, LoadChangesOnlyToAnotherSceneUnlessForced) {
    struct Case {
        const char* name;
        bool askActiveSceneFirst;
        bool force;
        bool changes;
    };
    // An unforced load of the same scene is skipped only when the hub already knows which scene is
    // active. In the third case nobody has asked for it yet, so the load goes through as if to
    // another scene.
    const Case cases[] = {
        {"same scene", true, false, false},
        {"same scene, forced", true, true, true},
        {"active scene never asked for", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        // The splash screen is not among the scenes Boot registers, so it is added here to be
        // loadable. It has no probe, which leaves the hub's events as the only possible entries.
        Engine::SceneManager::RegisterScene("QuarnetSplashScreen", [](Engine::Scene) {});
        if (c.askActiveSceneFirst) {
            ASSERT_EQ(ExecutionFlow::ActiveScene(), Scene::QuarnetSplashScreen);
        }
        g_events.clear();
        ExecutionFlow::Load(Scene::QuarnetSplashScreen, c.force);
        game->RunFrame();
        EXPECT_EQ(!g_events.empty(), c.changes);
        // A reload makes the splash screen its own predecessor; without a change the previous
        // scene stays Invalid.
        EXPECT_EQ(ExecutionFlow::PreviousScene(), c.changes ? Scene::QuarnetSplashScreen : Scene::Invalid);
        EXPECT_TRUE(ExecutionFlow::IsActive(Scene::QuarnetSplashScreen));
        EXPECT_FALSE(ExecutionFlow::IsActive(Scene::All));
        EXPECT_FALSE(ExecutionFlow::IsActive(Scene::Invalid));
        game.reset();
    }
}

TEST_F(SceneChangeEventsTest, MaintenanceWakesButIsNeverFullyInitialized) {
    Boot();
    ExecutionFlow::Load(Scene::Maintenance);
    game->RunFrame();
    // The three entries are BeforeDestroy, BeforeAwake and Awake, so the exact size is what rules
    // out a FullyInitialized.
    ASSERT_EQ(g_events.size(), 3u);
    EXPECT_EQ(g_events[1].rfind("BeforeAwake active=Maintenance", 0), 0u);
    EXPECT_EQ(g_events[2].rfind("Awake active=Maintenance", 0), 0u);
}

TEST_F(SceneChangeEventsTest, AnUnannouncedUnloadingTakesTheLatestAnnouncedScene) {
    Boot();
    // Asking here makes the hub remember the splash screen, which it can then report as the
    // previous scene after the engine's own load.
    ASSERT_EQ(ExecutionFlow::ActiveScene(), Scene::QuarnetSplashScreen);
    // No announcement yet: the active scene is looked up again from the engine.
    Engine::SceneManager::LoadScene("MainMenu");
    game->RunFrame();
    EXPECT_EQ(ExecutionFlow::ActiveScene(), Scene::MainMenu);
    EXPECT_EQ(ExecutionFlow::PreviousScene(), Scene::QuarnetSplashScreen);
    ExecutionFlow::Load(Scene::Battlefield);
    game->RunFrame();
    // Announced Battlefield last: an unannounced change is still taken for it.
    Engine::SceneManager::LoadScene("MainMenu");
    game->RunFrame();
    // The engine has loaded MainMenu, yet the hub still goes by its last announcement, so it
    // reports Battlefield as active and as previous. Code that loads scenes past
    // ExecutionFlow::Load has to reckon with this.
    EXPECT_EQ(ExecutionFlow::ActiveScene(), Scene::Battlefield);
    EXPECT_EQ(ExecutionFlow::PreviousScene(), Scene::Battlefield);
}

TEST_F(SceneChangeEventsTest, AfterQuittingTheHubStaysChangingScene) {
    Boot();
    ExecutionFlow::QuitApplication(100);
    EXPECT_TRUE(ExecutionFlow::IsChangingScene());
    ExecutionFlow::Load(Scene::MainMenu);
    game->RunFrame();
    EXPECT_EQ(ExecutionFlow::ActiveScene(), Scene::MainMenu);
    // The load itself completes and MainMenu becomes active, but the flag that an ordinary change
    // takes down again stays up after quitting.
    EXPECT_TRUE(ExecutionFlow::IsChangingScene());
}

TEST_F(SceneChangeEventsTest, FailingSubscribersDoNotStopTheOthersNorTheChange) {
    Boot();
    int laterSubscriberRuns = 0;
    Events::BeforeDestroy += [] { throw vx::InvalidOperationException("boom"); };
    Events::BeforeDestroy += [&] { ++laterSubscriberRuns; };
    // The exception comes out of Load only after the subscriber added behind the failing one has
    // run. The change has been requested all the same, and the next frame completes it.
    EXPECT_THROW(ExecutionFlow::Load(Scene::MainMenu), vx::InvalidOperationException);
    EXPECT_EQ(laterSubscriberRuns, 1);
    EXPECT_TRUE(game->Log().Contains("Error invoking handler"));
    game->RunFrame();
    EXPECT_EQ(ExecutionFlow::ActiveScene(), Scene::MainMenu);
    EXPECT_FALSE(ExecutionFlow::IsChangingScene());
}

} // namespace
