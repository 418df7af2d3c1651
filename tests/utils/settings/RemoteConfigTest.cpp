#include "utils/settings/RemoteConfig.h"

#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/events/SceneChangeEvents.h"
#include "tests/support/HeadlessGame.h"

#include "base/time/DateTime.h"
#include "engine/core/Clock.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/prefs/PreferenceStores.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::RemoteConfig;
using Vexlings::Game::Utils::Scene;
using Vexlings::Testing::HeadlessGame;

// A provider that answers only when the test says so, from whatever origin and status it is told.
class ScriptedRemoteConfigService final : public Engine::RemoteConfigService {
public:
    void SetCustomUserId(const std::string&) override {}
    void FetchConfigs(const Attributes&, const Attributes&) override { ++fetches; }
    void Answer(Engine::RemoteConfigOrigin origin, Engine::RemoteConfigRequestStatus status, Values values) {
        Complete({origin, status}, std::move(values), "scripted");
    }
    int fetches = 0;
};

const vx::DateTime kNow(2024, 6, 1, 12, 0, 0, vx::DateTimeKind::Utc);

// A headless game over its own data folder whose remote configuration is read from a file of that
// folder (which may be missing); the engine clock stands at kNow.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vx-remoteconfig-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        Engine::Prefs::Store().Unload();
        configFile = dir / "remote.conf";
    }
    void Boot(std::shared_ptr<Engine::RemoteConfigService> service = nullptr) {
        if (!service) {
            local = std::make_shared<Engine::LocalRemoteConfigService>(configFile);
            service = local;
        }
        game = std::make_unique<HeadlessGame>([service] { Engine::RemoteConfigService::SetInstance(service); });
        Engine::Clock::SetUtcNow(kNow);
    }
    void TearDown() override {
        game.reset();
        Engine::RemoteConfigService::SetInstance(nullptr);
        ::unsetenv("VEXLINGS_DATA_DIR");
        std::filesystem::remove_all(dir);
    }
    void WriteConfig(const std::string& text) { std::ofstream(configFile) << text; }
    static std::string Ticks(const vx::DateTime& date) { return std::to_string(date.Ticks()); }

    std::filesystem::path dir;
    std::filesystem::path configFile;
    std::shared_ptr<Engine::LocalRemoteConfigService> local;
    std::unique_ptr<HeadlessGame> game;
};

// Before the first answer every value is its initial one and waiting users only subscribe; the
// answer applies the four keys and wakes them, and each later answer wakes the kept ones again.
TEST_F(RemoteConfigTest, RemoteAnswerAppliesTheKeysAndWakesWaitingUsers) {
    const vx::DateTime start(2024, 7, 1, 0, 0, 0, vx::DateTimeKind::Utc);
    const vx::DateTime end(2024, 7, 1, 2, 0, 0, vx::DateTimeKind::Utc);
    WriteConfig("# maintenance next month\nMaintenanceStart = " + Ticks(start) + "\nMaintenanceEnd = " + Ticks(end) +
                "\nOutOfSyncLogging = true\nFestiveBundleVariant = winter\n");
    Boot();
    EXPECT_FALSE(RemoteConfig::IsLoadingCompleted());
    EXPECT_FALSE(RemoteConfig::IsUnderMaintenance());
    EXPECT_FALSE(RemoteConfig::OutOfSyncLogging());
    EXPECT_FALSE(RemoteConfig::IsFestiveVariantActive());
    EXPECT_EQ(RemoteConfig::MaintenanceStartUtc().Ticks(), 0);

    std::vector<std::string> woken;
    RemoteConfig::RunOnConfigLoaded([&] { woken.push_back("once"); }, true);
    RemoteConfig::RunOnConfigLoaded([&] { woken.push_back("always"); }, false);
    RemoteConfig::RunOnConfigLoaded({}, false);
    EXPECT_TRUE(woken.empty());

    // One fetch at a time.
    RemoteConfig::Refresh();
    EXPECT_EQ(local->FetchCount(), 1);
    EXPECT_TRUE(game->Log().Contains("] RemoteConfig is already refreshing."));

    game->RunFrame();
    ASSERT_TRUE(RemoteConfig::IsLoadingCompleted());
    EXPECT_EQ(RemoteConfig::MaintenanceStartUtc(), start);
    EXPECT_EQ(RemoteConfig::MaintenanceEndUtc(), end);
    EXPECT_TRUE(RemoteConfig::OutOfSyncLogging());
    EXPECT_EQ(RemoteConfig::FestiveBundleVariant(), std::optional<std::string>("winter"));
    EXPECT_TRUE(RemoteConfig::IsFestiveVariantActive());
    EXPECT_FALSE(RemoteConfig::IsUnderMaintenance());
    EXPECT_EQ(woken, (std::vector<std::string>{"once", "always"}));
    EXPECT_TRUE(game->Log().Contains("] RemoteConfig updated"));

    // Missing keys fall back to their defaults; blanks are no festive variant.
    WriteConfig("FestiveBundleVariant =    \n");
    RemoteConfig::Refresh();
    game->RunFrame();
    EXPECT_EQ(local->FetchCount(), 2);
    EXPECT_EQ(woken, (std::vector<std::string>{"once", "always", "always"}));
    EXPECT_EQ(RemoteConfig::MaintenanceStartUtc().Ticks(), 0);
    EXPECT_FALSE(RemoteConfig::OutOfSyncLogging());
    EXPECT_FALSE(RemoteConfig::IsFestiveVariantActive());

    // Once the values are there, a new user runs at once.
    RemoteConfig::RunOnConfigLoaded([&] { woken.push_back("late"); }, true);
    EXPECT_EQ(woken.back(), "late");
}

// A failed answer keeps the values but completes the loading, so whoever waits for it goes on at
// once with the defaults; users asking to run on every load still run with the real values of the
// next successful answer.
TEST_F(RemoteConfigTest, FailedAnswerCompletesLoadingWithTheDefaults) {
    int early = 0;
    int earlyOnce = 0;
    Boot(); // no file yet: the fetch fails
    RemoteConfig::RunOnConfigLoaded([&] { ++early; }, false);
    RemoteConfig::RunOnConfigLoaded([&] { ++earlyOnce; }, true);
    EXPECT_FALSE(RemoteConfig::IsLoadingCompleted());
    game->RunFrame();
    EXPECT_TRUE(RemoteConfig::IsLoadingCompleted());
    EXPECT_TRUE(game->Log().Contains("Unable to properly load RemoteConfig: response.status = Failed"));
    EXPECT_FALSE(RemoteConfig::OutOfSyncLogging());
    EXPECT_EQ(early, 0) << "no values were loaded";
    EXPECT_EQ(earlyOnce, 0);

    int runs = 0;
    int onceRuns = 0;
    bool sawLogging = false;
    RemoteConfig::RunOnConfigLoaded(
        [&] {
            ++runs;
            sawLogging = RemoteConfig::OutOfSyncLogging();
        },
        false);
    RemoteConfig::RunOnConfigLoaded([&] { ++onceRuns; }, true);
    EXPECT_EQ(runs, 1) << "run at once, with the defaults";
    EXPECT_EQ(onceRuns, 1);
    EXPECT_FALSE(sawLogging);

    WriteConfig("OutOfSyncLogging = true\n");
    RemoteConfig::Refresh();
    game->RunFrame();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(sawLogging);
    EXPECT_EQ(onceRuns, 1);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(earlyOnce, 1);

    // A later failure changes nothing; the next success runs the user again.
    std::filesystem::remove(configFile);
    RemoteConfig::Refresh();
    game->RunFrame();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(RemoteConfig::OutOfSyncLogging());
    EXPECT_TRUE(RemoteConfig::IsLoadingCompleted());
    WriteConfig("OutOfSyncLogging = false\n");
    RemoteConfig::Refresh();
    game->RunFrame();
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(sawLogging);

    // With the remote values there, a new user runs once and is not subscribed.
    int late = 0;
    RemoteConfig::RunOnConfigLoaded([&] { ++late; }, false);
    RemoteConfig::Refresh();
    game->RunFrame();
    EXPECT_EQ(late, 1);
}

// Without a configuration file there is no remote source: the first answer completes the loading
// with every default, so nothing waits for a configuration that never comes.
TEST_F(RemoteConfigTest, WithoutAFileTheFirstAnswerCompletesTheLoadingWithTheDefaults) {
    configFile.clear();
    Boot();
    int runs = 0;
    RemoteConfig::RunOnConfigLoaded([&] { ++runs; }, false);
    EXPECT_FALSE(RemoteConfig::IsLoadingCompleted());
    game->RunFrame();
    EXPECT_TRUE(RemoteConfig::IsLoadingCompleted());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(RemoteConfig::OutOfSyncLogging());
    EXPECT_FALSE(RemoteConfig::FestiveBundleVariant().has_value());
}

// Only a successful remote answer changes the values; cached and default answers are only logged.
TEST_F(RemoteConfigTest, CachedAndDefaultAnswersChangeNothing) {
    auto service = std::make_shared<ScriptedRemoteConfigService>();
    Boot(service);
    EXPECT_EQ(service->fetches, 1);
    int runs = 0;
    RemoteConfig::RunOnConfigLoaded([&] { ++runs; }, false);

    using Engine::RemoteConfigOrigin;
    using Engine::RemoteConfigRequestStatus;
    service->Answer(RemoteConfigOrigin::Cached, RemoteConfigRequestStatus::Success, {{"OutOfSyncLogging", "true"}});
    EXPECT_TRUE(game->Log().Contains("Loaded cached RemoteConfig"));
    RemoteConfig::Refresh();
    service->Answer(RemoteConfigOrigin::Default, RemoteConfigRequestStatus::Success, {{"OutOfSyncLogging", "true"}});
    EXPECT_TRUE(game->Log().Contains("No settings loaded this session; using default values."));
    EXPECT_FALSE(RemoteConfig::IsLoadingCompleted());
    EXPECT_FALSE(RemoteConfig::OutOfSyncLogging());
    EXPECT_EQ(runs, 0);

    // A date that cannot be made keeps the previous one.
    RemoteConfig::Refresh();
    service->Answer(RemoteConfigOrigin::Remote, RemoteConfigRequestStatus::Success,
                    {{"MaintenanceStart", "-5"}, {"MaintenanceEnd", "42"}, {"OutOfSyncLogging", "True"}});
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(RemoteConfig::OutOfSyncLogging());
    EXPECT_EQ(RemoteConfig::MaintenanceStartUtc().Ticks(), 0);
    EXPECT_EQ(RemoteConfig::MaintenanceEndUtc().Ticks(), 42);
    EXPECT_TRUE(game->Log().Contains("RemoteConfig: MaintenanceStart = -5 is not a valid date"));
    EXPECT_EQ(service->fetches, 3);
}

// The window includes both ends; with both keys missing there is never maintenance.
TEST_F(RemoteConfigTest, MaintenanceWindowIncludesBothEnds) {
    auto service = std::make_shared<ScriptedRemoteConfigService>();
    Boot(service);
    struct Case {
        const char* name;
        std::optional<vx::DateTime> start, end;
        vx::DateTime now;
        bool expected;
    };
    const vx::DateTime later = kNow.AddTicks(1);
    const Case cases[] = {
        {"start, end and now equal", kNow, kNow, kNow, true},
        {"one tick after the end", kNow, kNow, later, false},
        {"one tick before the start", later, later.AddTicks(10), kNow, false},
        {"inside", kNow.AddTicks(-10), later, kNow, true},
        {"both keys missing", std::nullopt, std::nullopt, kNow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RemoteConfigService::Values values;
        if (c.start) values["MaintenanceStart"] = Ticks(*c.start);
        if (c.end) values["MaintenanceEnd"] = Ticks(*c.end);
        // The window is tested at `now`; the answer itself comes at a time outside every window.
        Engine::Clock::SetUtcNow(vx::DateTime(2000, 1, 1, vx::DateTimeKind::Utc));
        RemoteConfig::Refresh();
        service->Answer(Engine::RemoteConfigOrigin::Remote, Engine::RemoteConfigRequestStatus::Success, values);
        Engine::Clock::SetUtcNow(c.now);
        EXPECT_EQ(RemoteConfig::IsUnderMaintenance(), c.expected);
    }
}

// A remote answer that opens the window sends the player to the Maintenance scene during its
// handling, before the users waiting for the values run.
TEST_F(RemoteConfigTest, OpenWindowLoadsTheMaintenanceScene) {
    Engine::SceneManager::RegisterScene("Maintenance", [](Engine::Scene) {});
    WriteConfig("MaintenanceStart = " + Ticks(kNow.AddTicks(-vx::TimeSpan::TicksPerHour)) +
                "\nMaintenanceEnd = " + Ticks(kNow.AddTicks(vx::TimeSpan::TicksPerHour)) + "\n");
    Boot();
    std::vector<std::string> trace;
    const vx::Delegate<void()> sceneChange = [&] { trace.push_back("scene change"); };
    ExecutionFlow::SceneChangeEvents::BeforeDestroy.Add(sceneChange);
    RemoteConfig::RunOnConfigLoaded([&] { trace.push_back("config loaded"); }, true);

    game->RunFrame();
    EXPECT_TRUE(RemoteConfig::IsUnderMaintenance());
    EXPECT_EQ(trace, (std::vector<std::string>{"scene change", "config loaded"}));
    game->RunFrame();
    EXPECT_EQ(ExecutionFlow::ActiveScene(), Scene::Maintenance);
    ExecutionFlow::SceneChangeEvents::BeforeDestroy.Remove(sceneChange);
}

} // namespace
