#include "runtime/logging/MatchLogger.h"

#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "models/json/Json.h"
#include "models/match/MatchLogsUpdate.h"
#include "runtime/logging/DummyMatchLogger.h"
#include "runtime/logging/MatchLoggerExtensions.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/servers/LoopbackHttpServer.h"
#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"
#include "utils/prefs/PrefEnum.h"
#include "utils/prefs/PrefLong.h"
#include "utils/prefs/Prefs.h"
#include "utils/settings/RemoteConfig.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/prefs/PreferenceStores.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::ReplayManager;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::IInitializedInPhysicWorldUpdate;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Utils::DummyMatchLogger;
using Vexlings::Game::Utils::MatchLogger;
using Vexlings::Game::Utils::MatchLoggerExtensions;
using Vexlings::Game::Utils::PrefEnum;
using Vexlings::Game::Utils::PrefLong;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Game::Utils::RemoteConfig;
using Vexlings::Models::MatchLogsUpdate;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::HeadlessGame;
using Vexlings::Testing::LoopbackHttpServer;

constexpr const char* kMatchLogPath = "/api/log/addmatchlog";
constexpr const char* kCompleted = "Completed sending match logs to the server";

// One loopback server plays the backend for the whole suite. The endpoint table takes its host once
// per program, so the batches are pointed at this server by an endpoint of their own.
LoopbackHttpServer& Backend() {
    static LoopbackHttpServer server;
    return server;
}

// Lines without those the log hook added for logged errors (a failed upload logs its failure, which
// joins the queue like every other error).
std::vector<std::string> WithoutErrorLines(std::vector<std::string> lines) {
    std::erase_if(lines, [](const std::string& line) { return line.rfind("ERROR] ", 0) == 0; });
    return lines;
}

// The lines of one received batch, split at their marks.
std::vector<std::string> LinesOf(const LoopbackHttpServer::Request& request) {
    const auto update = Vexlings::Models::Extensions::ParseJson<MatchLogsUpdate>(request.Body);
    std::vector<std::string> lines;
    const std::string mark = "\xC2\xA7";
    std::size_t at = update.Logs.find(mark);
    EXPECT_EQ(at, 0u) << "every line is preceded by the mark";
    while (at != std::string::npos) {
        const std::size_t next = update.Logs.find(mark, at + mark.size());
        lines.push_back(update.Logs.substr(at + mark.size(), next == std::string::npos ? next : next - at - mark.size()));
        at = next;
    }
    return lines;
}

// A damageable body whose hit points the test sets; `onUpdate` runs in its world updates.
class BattleBody final : public Engine::ComponentBase<BattleBody, DamageableEntity> {
public:
    std::function<void()> onUpdate;

    template <class V>
    static void Fields(V& v) {
        DamageableEntity::Fields(v);
        v.Kept("OnUpdate", &BattleBody::onUpdate);
    }
    void SetHitPoints(float value) { _currentHitPoints = value; }
    bool UpdateEntity() override {
        if (onUpdate) onUpdate();
        return false;
    }
};

// A world entity that is no damageable body.
class Marker final : public Engine::ComponentBase<Marker>, public IInitializedInPhysicWorldUpdate {
public:
    void InitializeInFixedUpdate(int entityProcessingId) override { id = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return false; }
    int EntityProcessingId() const override { return id; }
    int id = 0;
};

// A headless game over its own data folder, whose remote configuration comes from a file that
// switches match logs on (or off), next to the loopback backend.
class MatchLogFixture : public ::testing::Test {
protected:
    void Boot(bool outOfSyncLogging) {
        dir = std::filesystem::temp_directory_path() /
              ("vx-matchlog-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("VEXLINGS_DATA_DIR", dir.c_str(), 1);
        Engine::Prefs::Store().Unload();
        Engine::ProtectedPrefs::Store().Unload();
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(4242);
        player->SetName("Zed");
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(player);
        Prefs::Set(PrefLong::LastRunVersion, 10203);
        Prefs::Set(PrefEnum::ClientType, Vexlings::ClientType::PC);
        ::setenv("VEXLINGS_API_HOST", Backend().BaseUrl().c_str(), 1);
        const auto configFile = dir / "remote.conf";
        std::ofstream(configFile) << "OutOfSyncLogging = " << (outOfSyncLogging ? "true" : "false") << "\n";
        game = std::make_unique<HeadlessGame>([configFile] {
            Engine::RemoteConfigService::SetInstance(std::make_shared<Engine::LocalRemoteConfigService>(configFile));
        });
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        ASSERT_TRUE(game->RunUntil([] { return RemoteConfig::IsLoadingCompleted(); }, 10));
        ASSERT_EQ(RemoteConfig::OutOfSyncLogging(), outOfSyncLogging);
        requestsBefore = Backend().Requests().size();
        Backend().On("POST", kMatchLogPath, LoopbackHttpServer::Response{200, ""});
    }
    void TearDown() override {
        if (auto logger = MatchLogger::Singleton()) logger->DisposeLogger();
        Backend().On("POST", kMatchLogPath, LoopbackHttpServer::Response{200, ""});
        game.reset();
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
        Engine::RemoteConfigService::SetInstance(nullptr);
        ::unsetenv("VEXLINGS_DATA_DIR");
        ::unsetenv("VEXLINGS_API_HOST");
        std::filesystem::remove_all(dir);
    }

    // Frames until `done`, each one after the request workers have finished.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60) {
        return game->RunUntil(
            [&] {
                Engine::ThreadPool::Shared().WaitIdle();
                return done();
            },
            maxFrames);
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            game->RunFrame();
        }
        Engine::ThreadPool::Shared().WaitIdle();
    }
    std::vector<LoopbackHttpServer::Request> MatchLogRequests() const {
        const auto all = Backend().Requests();
        std::vector<LoopbackHttpServer::Request> out;
        for (std::size_t i = requestsBefore; i < all.size(); ++i)
            if (all[i].Path == kMatchLogPath) out.push_back(all[i]);
        return out;
    }
    // Index of the first log entry at or after `from` that contains `text`; -1 when none.
    int IndexOfLog(const std::string& text, int from = 0) const {
        const auto entries = game->Log().Entries();
        for (int i = from; i < static_cast<int>(entries.size()); ++i)
            if (entries[i].Message.find(text) != std::string::npos) return i;
        return -1;
    }
    // The backend answers the next `count` match log uploads with a server error, then takes them.
    static void FailFirstPosts(int count) {
        auto failuresLeft = std::make_shared<std::atomic<int>>(count);
        Backend().On("POST", kMatchLogPath, [failuresLeft](const LoopbackHttpServer::Request&) {
            if (failuresLeft->fetch_sub(1) > 0) return LoopbackHttpServer::Response{500, "down", "text/plain"};
            return LoopbackHttpServer::Response{200, ""};
        });
    }
    static std::shared_ptr<MatchLogger> Current() { return std::dynamic_pointer_cast<MatchLogger>(MatchLogger::Singleton()); }

    void EnterBattle() {
        Vexlings::Testing::LoadEmptyBattleScene(*game);
        PhysicWorld::Singleton();
    }

    std::filesystem::path dir;
    std::unique_ptr<HeadlessGame> game;
    std::size_t requestsBefore = 0;
};

class MatchLogUploadTest : public MatchLogFixture {
protected:
    void SetUp() override { Boot(true); }
};

TEST(MatchLoggerTest, KeepsLinesOnlyWhileActive) {
    MatchLogger::Log("before any match");
    auto first = MatchLogger::StartMatchLog(1);
    MatchLogger::Log("");
    MatchLogger::Log("ERROR] one");
    MatchLogger::Log("MESSAGE sent");
    MatchLogger::Log("message sent");
    EXPECT_EQ(first->PendingLines(),
              (std::vector<std::string>{"ERROR] one", "MESSAGE sent[DOESNT AFFECT ORDER]", "message sent"}));

    auto second = MatchLogger::StartMatchLog(2);
    EXPECT_TRUE(first->PendingLines().empty());
    EXPECT_EQ(MatchLogger::Singleton(), second);

    second->DisposeLogger();
    MatchLogger::Log("after the match");
    EXPECT_EQ(MatchLogger::Singleton(), nullptr);
    EXPECT_TRUE(second->PendingLines().empty());
}

// A formatted or joined line is the line vx::Format makes, with the same order mark and the same
// refusal of empty lines; a malformed format throws as vx::Format does and leaves no part of a line
// behind.
TEST(MatchLoggerTest, FormattedLinesAreTheLinesTheFormatterMakes) {
    MatchLogger::LogFormat("before any match {0}", 1);
    auto logger = MatchLogger::StartMatchLog(4);
    const std::string name = "P_3";
    MatchLogger::Log("plain");
    MatchLogger::LogFormat("Physics awake due to {0} (angular velocity is {1})", name, -0.1f);
    MatchLogger::LogFormat("Sleep Thresholds changed. Angular: {0:G9} | Linear: {1:G9}", 6.6f, 0.0121f);
    MatchLogger::LogFormat("{0}", std::string());
    MatchLogger::LogFormat("{0} MESSAGE {1} {2}", true, 'x', static_cast<std::int16_t>(-7));
    EXPECT_THROW(MatchLogger::LogFormat("broken {0", 1), vx::FormatException);
    MatchLogger::LogFormat("frame #{0}. Responsible: {1}", 42, std::string_view("Shoot performed"));
    MatchLogger::LogJoined("Physics awake due to ", name, " (squared velocity is ", 0.3f, ")");
    MatchLogger::LogJoined(std::string_view());
    EXPECT_EQ(logger->PendingLines(),
              (std::vector<std::string>{"plain",
                                        vx::Format("Physics awake due to {0} (angular velocity is {1})", name, -0.1f),
                                        vx::Format("Sleep Thresholds changed. Angular: {0:G9} | Linear: {1:G9}", 6.6f, 0.0121f),
                                        "True MESSAGE x -7[DOESNT AFFECT ORDER]", "frame #42. Responsible: Shoot performed",
                                        vx::Format("Physics awake due to {0} (squared velocity is {1})", name, 0.3f)}));
    logger->DisposeLogger();
}

TEST(MatchLoggerTest, LinesFromSeveralThreadsAreAllKept) {
    auto logger = MatchLogger::StartMatchLog(3);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i) MatchLogger::Log(std::to_string(t * 1000 + i));
        });
    for (auto& thread : threads) thread.join();

    auto lines = logger->PendingLines();
    EXPECT_EQ(lines.size(), 1000u);
    // Each thread's own lines keep their order.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (const auto& line : lines) {
            int value = std::stoi(line);
            if (value / 1000 != t) continue;
            EXPECT_GT(value, last);
            last = value;
        }
    }
    logger->DisposeLogger();
}

// Nothing leaves the device before a divergence; then everything goes in batches of at most 400
// lines, one request after the other, each started when the previous one has been answered.
TEST_F(MatchLogUploadTest, SendsBatchesOfAtMost400LinesOnlyAfterADivergence) {
    auto inFlight = std::make_shared<std::atomic<int>>(0);
    auto mostInFlight = std::make_shared<std::atomic<int>>(0);
    Backend().On("POST", kMatchLogPath, [inFlight, mostInFlight](const LoopbackHttpServer::Request&) {
        const int now = ++*inFlight;
        if (now > *mostInFlight) *mostInFlight = now;
        --*inFlight;
        return LoopbackHttpServer::Response{200, ""};
    });

    MatchLogger::InitializeNewMatchLog(77, ScreenSide::RightSide, true);
    auto logger = Current();
    ASSERT_NE(logger, nullptr);
    std::vector<std::string> expected{"MATCH 77 STARTING | Player: Zed (RightSide)"};
    for (int i = 1; i < 1000; ++i) {
        expected.push_back(vx::Format("line {0}", i));
        MatchLogger::Log(expected.back());
    }

    // The flushes of turn starts and of the match end send nothing while no divergence was seen.
    logger->FlushMatchLogsToServer();
    RunFrames(5);
    EXPECT_TRUE(MatchLogRequests().empty());
    EXPECT_EQ(logger->PendingLines().size(), 1000u);

    logger->UploadThisMatch();
    ASSERT_TRUE(RunUntil([&] { return game->Log().Contains(kCompleted); }));
    const auto requests = MatchLogRequests();
    ASSERT_EQ(requests.size(), 3u);
    std::vector<std::string> received;
    const std::size_t sizes[] = {400, 400, 200};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto lines = LinesOf(requests[i]);
        EXPECT_EQ(lines.size(), sizes[i]);
        received.insert(received.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(received, expected);
    EXPECT_EQ(*mostInFlight, 1);
    EXPECT_TRUE(logger->PendingLines().empty());
    EXPECT_FALSE(logger->IsFlushing());

    const auto update = Vexlings::Models::Extensions::ParseJson<MatchLogsUpdate>(requests[0].Body);
    EXPECT_EQ(update.MatchId, 77);
    EXPECT_EQ(update.Side, ScreenSide::RightSide);
    EXPECT_TRUE(update.IsResumed);
    EXPECT_EQ(update.PlayerId, 4242);
    EXPECT_EQ(update.Version, 10203);
    EXPECT_EQ(update.ClientType, Vexlings::ClientType::PC);
    EXPECT_FALSE(update.DeviceModel.empty());
    EXPECT_FALSE(update.OperatingSystem.empty());
    EXPECT_NE(update.SystemMemorySize.find(" MB RAM"), std::string::npos) << update.SystemMemorySize;

    // The warnings of the chain, in order, with "Completed" after the third request only.
    int at = IndexOfLog("Sending 400 match logs to the server (600 pending)");
    ASSERT_GE(at, 0);
    at = IndexOfLog("Sending 400 match logs to the server (200 pending)", at + 1);
    ASSERT_GE(at, 0);
    at = IndexOfLog("Sending 200 match logs to the server (0 pending)", at + 1);
    ASSERT_GE(at, 0);
    EXPECT_GT(IndexOfLog(kCompleted, at + 1), at);
    EXPECT_EQ(game->Log().Count(kCompleted), 1);

    // A second divergence changes nothing; later flushes send what has accumulated since.
    logger->UploadThisMatch(false);
    RunFrames(3);
    EXPECT_EQ(MatchLogRequests().size(), 3u);
    MatchLogger::Log("turn 5 starts");
    MatchLogger::Log("MATCH ENDED. Total damage: 12.5");
    logger->FlushMatchLogsToServer();
    ASSERT_TRUE(RunUntil([&] { return game->Log().Count(kCompleted) == 2; }));
    ASSERT_EQ(MatchLogRequests().size(), 4u);
    EXPECT_EQ(LinesOf(MatchLogRequests()[3]),
              (std::vector<std::string>{"turn 5 starts", "MATCH ENDED. Total damage: 12.5"}));
}

// A batch the server does not take goes back to the front of the queue and is sent again, at most
// MAX_BATCH_ATTEMPTS times in one flush; no line is lost and the order holds.
TEST_F(MatchLogUploadTest, FailedBatchIsQueuedAgainAtTheFrontWithBoundedRetries) {
    struct Case {
        int failures;
        bool completes;
    };
    const Case cases[] = {{1, true}, {MatchLogger::MAX_BATCH_ATTEMPTS - 1, true}, {MatchLogger::MAX_BATCH_ATTEMPTS, false}};
    int matchId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failures);
        game->Log().Clear();
        requestsBefore = Backend().Requests().size();
        FailFirstPosts(c.failures);

        MatchLogger::InitializeNewMatchLog(++matchId, ScreenSide::LeftSide, false);
        auto logger = Current();
        ASSERT_NE(logger, nullptr);
        for (int i = 1; i < 450; ++i) MatchLogger::Log(vx::Format("line {0}", i));
        const auto expected = logger->PendingLines();
        logger->UploadThisMatch();
        ASSERT_TRUE(RunUntil([&] { return !logger->IsFlushing(); }));

        const auto requests = MatchLogRequests();
        const std::size_t firstBatchAttempts = std::min(c.failures + 1, MatchLogger::MAX_BATCH_ATTEMPTS);
        for (std::size_t i = 0; i < firstBatchAttempts && i < requests.size(); ++i)
            EXPECT_EQ(LinesOf(requests[i]), std::vector<std::string>(expected.begin(), expected.begin() + 400));
        if (c.completes) {
            ASSERT_EQ(requests.size(), firstBatchAttempts + 1);
            // The failures logged while the batch was retried follow the lines that were pending.
            EXPECT_EQ(WithoutErrorLines(LinesOf(requests.back())),
                      std::vector<std::string>(expected.begin() + 400, expected.end()));
            EXPECT_TRUE(logger->PendingLines().empty());
            EXPECT_EQ(game->Log().Count(kCompleted), 1);
            EXPECT_FALSE(game->Log().Contains("Failed sending match logs"));
        } else {
            EXPECT_EQ(requests.size(), static_cast<std::size_t>(MatchLogger::MAX_BATCH_ATTEMPTS));
            const auto pending = logger->PendingLines();
            EXPECT_EQ(WithoutErrorLines(pending), expected);
            EXPECT_EQ(std::vector<std::string>(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                      expected);
            EXPECT_FALSE(game->Log().Contains(kCompleted));
            EXPECT_TRUE(game->Log().Contains(
                vx::Format("Failed sending match logs to the server: {0} lines kept for the next flush", pending.size())));

            // The next flush, with the server back, delivers everything in order.
            logger->FlushMatchLogsToServer();
            ASSERT_TRUE(RunUntil([&] { return game->Log().Contains(kCompleted); }));
            const auto later = MatchLogRequests();
            ASSERT_EQ(later.size(), requests.size() + 2);
            auto first = LinesOf(later[later.size() - 2]);
            const auto second = LinesOf(later.back());
            first.insert(first.end(), second.begin(), second.end());
            EXPECT_EQ(WithoutErrorLines(first), expected);
        }
    }
}

// In a log long enough for several batches, a failed first batch goes back in front of the lines
// that wait behind it, and the chain sends everything once, in order.
TEST_F(MatchLogUploadTest, AFailedBatchOfALongLogGoesBackInFrontOfTheWaitingLines) {
    FailFirstPosts(1);
    MatchLogger::InitializeNewMatchLog(300, ScreenSide::LeftSide, false);
    auto logger = Current();
    ASSERT_NE(logger, nullptr);
    for (int i = 1; i < 1000; ++i) MatchLogger::Log(vx::Format("line {0}", i));
    const auto expected = logger->PendingLines();
    logger->UploadThisMatch();
    ASSERT_TRUE(RunUntil([&] { return !logger->IsFlushing(); }));

    const auto requests = MatchLogRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(LinesOf(requests[0]), LinesOf(requests[1]));
    std::vector<std::string> received;
    for (std::size_t i = 1; i < requests.size(); ++i) {
        const auto lines = LinesOf(requests[i]);
        received.insert(received.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(WithoutErrorLines(received), expected);
    EXPECT_TRUE(logger->PendingLines().empty());
}

// The same match keeps its log; another match flushes the previous log (sent only when a divergence
// allowed it) and drops it; a replay never touches the log.
TEST_F(MatchLogUploadTest, NewMatchReplacesTheLogOfAnotherMatchOnly) {
    MatchLogger::InitializeNewMatchLog(5, ScreenSide::LeftSide, false);
    auto first = Current();
    MatchLogger::Log("shot");
    MatchLogger::InitializeNewMatchLog(5, ScreenSide::RightSide, true);
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(first->PendingLines(), (std::vector<std::string>{"MATCH 5 STARTING | Player: Zed (LeftSide)", "shot"}));

    MatchLogger::InitializeNewMatchLog(6, ScreenSide::LeftSide, false);
    auto second = Current();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->MatchId(), 6);
    EXPECT_TRUE(first->PendingLines().empty());
    RunFrames(3);
    EXPECT_TRUE(MatchLogRequests().empty());

    // A diverged match's lines still reach the server after the next match replaced its log.
    second->UploadThisMatch();
    MatchLogger::Log("late line");
    MatchLogger::InitializeNewMatchLog(7, ScreenSide::LeftSide, false);
    ASSERT_TRUE(RunUntil([&] { return game->Log().Count(kCompleted) == 1; }));
    const auto requests = MatchLogRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(LinesOf(requests[0]), (std::vector<std::string>{"MATCH 6 STARTING | Player: Zed (LeftSide)"}));
    // The line written while the request was under way has no later flush to wait for: it follows.
    EXPECT_EQ(LinesOf(requests[1]), (std::vector<std::string>{"late line"}));
    EXPECT_TRUE(second->PendingLines().empty());
    EXPECT_EQ(Current()->MatchId(), 7);

    ReplayManager::Singleton();
    ASSERT_TRUE(ReplayManager::IsActive());
    MatchLogger::InitializeNewMatchLog(8, ScreenSide::LeftSide, false);
    EXPECT_EQ(Current()->MatchId(), 7);
    ReplayManager::Destroy();

    // The do-nothing logger says why it cannot upload even while match logs are on.
    DummyMatchLogger dummy;
    dummy.UploadThisMatch();
    EXPECT_TRUE(game->Log().Contains("Cannot enable server upload for match logs: we're using the DummyMatchLogger right now"));
}

// Lines carry the physics frame inside the battle, the turn and the frame during a turn, and the
// mark of lines whose order may differ between the devices.
TEST_F(MatchLogUploadTest, LinesCarryFrameAndTurnPrefixes) {
    MatchLogger::InitializeNewMatchLog(9, ScreenSide::LeftSide, false);
    auto logger = Current();
    MatchLogger::Log("in the menus");

    EnterBattle();
    auto body = Engine::SceneObject::Create("Stepper")->AddComponent<BattleBody>();
    bool keptAwake = false;
    body->onUpdate = [&] {
        if (!keptAwake) {
            PhysicWorld::EnsureAwake(60, "test");
            keptAwake = true;
        }
        switch (PhysicWorld::Time()) {
        case 40:
            MatchLogger::Log("MESSAGE received");
            MatchLogger::Log("message received");
            break;
        default: break;
        }
    };
    PhysicWorld::Singleton()->RegisterNewEntity(body.get());
    ASSERT_TRUE(game->RunUntil([] { return PhysicWorld::Time() > 41; }, 100));

    const auto lines = logger->PendingLines();
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_EQ(lines[0], "MATCH 9 STARTING | Player: Zed (LeftSide)");
    EXPECT_EQ(lines[1], "in the menus");
    EXPECT_TRUE(has("40] MESSAGE received[DOESNT AFFECT ORDER]"));
    EXPECT_TRUE(has("40] message received"));
}

// In a battle the number of the turn being played leads the frame.
TEST(MatchLogTurnPrefixTest, LinesOfATurnCarryItsNumber) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunUntil([&] {
        const Match* match = battle.Match();
        return match && match->FullyInitialized() && match->CurrentTurn() && match->CurrentTurn()->TurnNumber == 1;
    }));
    std::string prefix;
    battle.Game().InFixedStep([&] {
        prefix = vx::Format("1.{0}] ", PhysicWorld::Time());
        MatchLogger::Log("MESSAGE received");
    });
    const auto lines = battle.MatchLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), prefix + "MESSAGE received[DOESNT AFFECT ORDER]"), lines.end());
}

// An entity description gives name and processing id after an open bracket, the hit points of a
// damageable body, and the state of each body, or the transform when there is none.
TEST_F(MatchLogUploadTest, EntityLinesDescribeBodiesInGeneralFormat) {
    EnterBattle();
    auto crate = Engine::SceneObject::Create("Crate")->AddComponent<BattleBody>();
    auto crateBody = crate->gameObjectPtr()->AddComponent<Engine::Rigidbody2D>();
    auto cart = Engine::SceneObject::Create("Cart")->AddComponent<BattleBody>();
    auto wheelA = Engine::SceneObject::Create("Wheel A", cart->gameObject())->AddComponent<Engine::Rigidbody2D>();
    auto wheelB = Engine::SceneObject::Create("Wheel B", cart->gameObject())->AddComponent<Engine::Rigidbody2D>();
    auto marker = Engine::SceneObject::Create("Marker")->AddComponent<Marker>();
    for (IInitializedInPhysicWorldUpdate* entity : std::initializer_list<IInitializedInPhysicWorldUpdate*>{
             crate.get(), cart.get(), marker.get()})
        PhysicWorld::Singleton()->RegisterNewEntity(entity);
    game->RunFrame();
    ASSERT_GT(marker->id, 0);

    crate->SetHitPoints(75.5f);
    cart->SetHitPoints(0.1f);
    for (auto* body : {crateBody.get(), wheelA.get(), wheelB.get()}) {
        body->SetGravityScale(0.0f);
        body->SetMass(2.0f);
        body->SetVelocity({0.0f, 0.0f});
    }
    crateBody->SetVelocity({0.5f, -3.0f});
    crateBody->SetPosition({1.5f, -2.0f});
    wheelA->SetPosition({-1.0f, 0.25f});
    wheelB->SetPosition({1.0f, 0.25f});
    marker->transform().SetPosition({0.1f, 2.5f, 0.0f});
    marker->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});

    const std::string bodyValues = " | Rot: 0 | Lin. Velocity: X: 0, Y: 0 | Ang. Velocity: 0";
    EXPECT_EQ(MatchLoggerExtensions::GetLogDescription(crate.get()),
              vx::Format("[Crate:{0} | Health: 75.5  | X: 1.5, Y: -2 | Rot: 0 | Lin. Velocity: X: 0.5, Y: -3 | "
                         "Ang. Velocity: 0 | C. of mass: X: 1.5, Y: -2 | mass: 2",
                         crate->EntityProcessingId()));
    EXPECT_EQ(MatchLoggerExtensions::GetLogDescription(cart.get()),
              vx::Format("[Cart:{0} | Health: 0.10000000149 | Bodies:"
                         "<br/>&nbsp;&nbsp;&gt; Wheel A  | X: -1, Y: 0.25{1} | C. of mass: X: -1, Y: 0.25 | mass: 2"
                         "<br/>&nbsp;&nbsp;&gt; Wheel B  | X: 1, Y: 0.25{1} | C. of mass: X: 1, Y: 0.25 | mass: 2",
                         cart->EntityProcessingId(), bodyValues));
    EXPECT_EQ(MatchLoggerExtensions::GetLogDescription(marker.get()),
              vx::Format("[Marker:{0} | X: 0.100000001, Y: 2.5 | Rot: {1:G12} (taken from .transform)", marker->id,
                         marker->transform().eulerAngles().z));
    EXPECT_EQ(MatchLoggerExtensions::GetLogDescription(nullptr), MatchLoggerExtensions::NO_COMPONENT_DESCRIPTION);

    auto logger = MatchLogger::StartMatchLog(10);
    MatchLoggerExtensions::LogMatchInfo(crate.get(), "HIT", cart.get());
    MatchLoggerExtensions::LogMatchInfo(crate.get(), "");
    MatchLoggerExtensions::LogMatchInfo(crate.get(), "MASS {0:G9} of {1}", 2.5f, "Crate");
    MatchLoggerExtensions::LogMatchInfo(crate.get(), cart.get(), "HIT {0} AT {1:G9}", 3, 0.1f);
    Engine::Destroy(marker->gameObject());
    MatchLoggerExtensions::LogMatchInfo(marker.get(), "GONE");
    const auto lines = logger->PendingLines();
    ASSERT_EQ(lines.size(), 4u);
    const std::string prefix = vx::Format("{0}] ", PhysicWorld::Time());
    const std::string crateText = MatchLoggerExtensions::GetLogDescription(crate.get());
    const std::string cartText = MatchLoggerExtensions::GetLogDescription(cart.get());
    EXPECT_EQ(lines[0], prefix + "HIT<br/>" + crateText + "<br/>" + cartText);
    // A format and its arguments make the line vx::Format makes of them.
    EXPECT_EQ(lines[1], prefix + "MASS 2.5 of Crate<br/>" + crateText);
    EXPECT_EQ(lines[2], prefix + "HIT 3 AT 0.100000001<br/>" + crateText + "<br/>" + cartText);
    EXPECT_EQ(lines[3], prefix + "GONE<br/>" + MatchLoggerExtensions::NO_COMPONENT_DESCRIPTION);
}

class MatchLogOffTest : public MatchLogFixture {
protected:
    void SetUp() override { Boot(false); }
};

// With match logs off in remote configuration, the do-nothing logger is installed once and keeps
// nothing, entity lines are not even built, and an upload only explains why it cannot happen.
TEST_F(MatchLogOffTest, DoNothingLoggerDropsEverything) {
    MatchLogger::InitializeNewMatchLog(1, ScreenSide::LeftSide, false);
    auto dummy = std::dynamic_pointer_cast<DummyMatchLogger>(MatchLogger::Singleton());
    ASSERT_NE(dummy, nullptr);
    MatchLogger::InitializeNewMatchLog(2, ScreenSide::LeftSide, false);
    EXPECT_EQ(MatchLogger::Singleton(), dummy);
    MatchLogger::Log("dropped");
    MatchLogger::LogFormat("dropped {0}", 2);
    MatchLogger::LogJoined("dropped ", 3.5f);
    dummy->UploadThisMatch(true);
    RunFrames(3);
    EXPECT_TRUE(MatchLogRequests().empty());
    EXPECT_TRUE(game->Log().Contains("Cannot enable server upload for match logs, since they're disabled in RemoteConfig"));

    auto logger = MatchLogger::StartMatchLog(3);
    auto marker = Engine::SceneObject::Create("Marker")->AddComponent<Marker>();
    MatchLoggerExtensions::LogMatchInfo(marker.get(), "not built");
    MatchLoggerExtensions::LogMatchInfo(marker.get(), "not built {0}", 1);
    MatchLoggerExtensions::LogMatchInfo(marker.get(), marker.get(), "not built {0}", 2);
    EXPECT_TRUE(logger->PendingLines().empty());
}

} // namespace
