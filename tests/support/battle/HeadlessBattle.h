#pragma once
// A battle run headless from a match set-up: the game's battle scene (BattlefieldScene: the physics
// world, the ground, the stage's bounds and the battle controller) is loaded on the engine's manual clock, with match
// logs on. Frames advance by a chosen duration ("unthrottled" frames are much shorter than a fixed
// step, so most run no step at all); the engine runs as many fixed steps per frame as the time scale
// asks. A forced time scale holds the engine at that scale whatever the battle asks, as a device
// playing faster or slower would. The battle's backend is a loopback server of its own; an empty
// main menu stands for the menus a battle may return to.

#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/LoopbackHttpServer.h"
#include "tests/support/servers/RemoteConfigFile.h"

#include "models/match/AttackType.h"
#include "models/match/ScreenSide.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Models {
class Attack;
class Match;
class PlayerFull;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::Core {
class Match;
}

namespace Vexlings::Game::Utils {
class MatchLogger;
}

namespace Vexlings::DevServer {
struct SeedAccount;
}

namespace Vexlings::Testing {

class HeadlessBattle {
public:
    struct Options {
        double frameDuration = 1.0 / 30.0;
        std::optional<float> forcedTimeScale;
        // Runs before the first scene loads, after the battle's own set-up.
        std::function<void()> beforeBoot;
        // The backend the game talks to instead of the battle's own loopback server (a
        // TestBackend's address), when given.
        std::string apiHost;
        // Where the remote configuration's file goes (a folder of the test's, removed with the
        // battle), instead of a folder of its own in the temporary folder.
        std::filesystem::path remoteConfigFolder;
    };

    // A two-player record of a match played on this device (both sides here): players 1 ("Lefty")
    // and 2 ("Righty"), each side armed for its three animals, the left player first.
    static std::shared_ptr<Models::Match> HotseatRecord(std::int32_t matchId = 4242);
    // The hotseat record with the sample fortress "Training Hut" on both sides, of the sample race
    // and skin, as the backend serves them.
    static std::shared_ptr<Models::Match> SampleFortressRecord();
    // The attack of a turn, played by the left player on odd turns and the right one on even turns.
    static std::shared_ptr<Models::Attack> AttackOf(std::int16_t turn, Models::AttackType type, std::int32_t id = 0);
    // A hotseat record whose first `turns` turns were skipped, with action ids firstActionId + turn.
    static std::shared_ptr<Models::Match> SkippedTurnsRecord(int turns, std::int32_t firstActionId = 100);

    explicit HeadlessBattle(Options options);
    HeadlessBattle() : HeadlessBattle(Options{}) {}
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // Makes the record the current match set-up and loads the battle scene (at the end of the next
    // frame). The match log of the match is started here, so it holds the battle from its first line.
    void Start(std::shared_ptr<Models::Match> record);
    // Starts the computer's match against itself that `seed` chooses, as the main job plays it: the
    // sample static data in the cache, the shipped resources loaded, the seed's record and set-up.
    void StartAiVsAiMatch(std::int32_t seed);

    bool RunFrame();
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) RunFrame();
    }
    // Frames until `done` holds (checked before each frame); false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 20000);

    // The same, letting the requests made so far reach the backend and their answers come back
    // before each check.
    bool RunUntilServed(const std::function<bool()>& done, int maxFrames = 20000);
    // Logs the account in at the backend the battle talks to (Options::apiHost) and makes it the
    // logged-in player; whether the backend accepted it.
    bool LogIn(const DevServer::SeedAccount& account);
    // Frames until the match is live and waits for the input of the given turn.
    bool RunToLiveTurn(int turn, int maxFrames = 5000);

    HeadlessGame& Game() { return *_game; }
    // The game's backend for this battle: "binarymessage" posts are answered 200, the end-of-match
    // report with an outcome without rewards, and an online match's record reload with the record
    // the battle started with (unless the test answers it itself).
    LoopbackHttpServer& Backend() { return *_backend; }
    // The bodies of the binary frames posted so far.
    std::vector<std::string> PostedFrames() const;
    LogCapture& Log() { return _game->Log(); }
    // The battle controller; null before the scene is loaded.
    Game::Battlefield::Core::Match* Match() const;
    std::vector<std::string> MatchLogLines() const;

private:
    Options _options;
    RemoteConfigFile _remoteConfig;
    std::unique_ptr<LoopbackHttpServer> _backend = std::make_unique<LoopbackHttpServer>();
    std::unique_ptr<HeadlessGame> _game;
    std::shared_ptr<Game::Utils::MatchLogger> _matchLog;
    // The record the backend answers a reload with, read on the server's thread.
    struct ServedRecord {
        std::mutex mutex;
        std::string record = "[]";
    };
    std::shared_ptr<ServedRecord> _served = std::make_shared<ServedRecord>();
};

} // namespace Vexlings::Testing
