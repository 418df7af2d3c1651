#include "app/MatchCommand.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/BattlefieldScene.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/RecordedMatch.h"
#include "battle/core/VersusComputerMatch.h"
#include "battle/interface/endgame/EndgameBanner.h"
#include "battle/presentation/replay/ReplayManager.h"
#include "battle/core/ai/LocalSideAutopilot.h"
#include "battle/core/ai/AiRandom.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/endgame/EndgameBanner.h"
#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/MatchmakingSession.h"
#include "menus/framework/BaseMenuScene.h"
#include "models/match/MatchmakingType.h"
#include "lobby/messages/MatchCreationMessage.h"
#include "models/match/PendingMatch.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "data/StaticDataFolder.h"
#include "models/match/Match.h"
#include "runtime/ExecutionFlow.h"
#include "battle/interface/debug/DebugLabels.h"
#include "menus/framework/FirstScene.h"
#include "runtime/GameScene.h"
#include "runtime/logging/MatchLogger.h"
#include "utils/settings/RemoteConfig.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/Parse.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/MediaGallery.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/WindowedDriver.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vexlings::App {

namespace {

namespace Core = Game::Battlefield::Core;

// What the command is asked to do; each mode is one branch of the parser and of the run.
struct MatchOptions {
    enum class Mode { None, Replay, AiVsAi, VsComputer, Online };
    Mode mode = Mode::None;
    std::filesystem::path replayFile;
    std::int32_t seed = 1;
    // Shown in a window, at the screen's pace, instead of headless.
    bool window = false;
    std::filesystem::path dataFolder = VX_SAMPLE_DATA_DIR;
    bool dataFolderGiven = false;
    // Online: the development backend's address and its hub's port (the setting's when none).
    std::string server;
    std::optional<std::int32_t> hubPort;
    std::optional<std::filesystem::path> logFile;
    int framesPerSecond = 30;
    // After the recorded match: the replay booth exports this turn, played on, as an MP4.
    std::optional<std::int16_t> exportTurn;
    // Hit amounts and hit points printed over the battlefield, for development.
    bool debugLabels = false;
    // Online: after the match, the end-of-match banner is taken to its rematch prompt and a rematch
    // asked, as the player would; the run ends once the new match has reached its battle.
    bool rematch = false;
};

constexpr const char* kUsage =
    "usage: {0} match --replay FILE [--data DIR] [--fps N (0 to 1000, 0: unthrottled)] [--log FILE] [--export-video TURN | --window]\n"
    "       {0} match --ai-vs-ai [--seed N (1 to 1000000)] [--window] [--data DIR] [--fps N] [--log FILE] [--debug-labels]\n"
    "       {0} match --vs-computer [--seed N] [--window] [--data DIR] [--fps N] [--log FILE] [--debug-labels]\n"
    "       {0} match --online --data DIR (the device's own data folder) --server URL [--hub-port N] [--seed N] [--fps N] [--log FILE] [--rematch]\n";
// A match that has not ended after this many frames never will.
constexpr int kMostFrames = 10000000;

// The options, or none after a usage error.
std::optional<MatchOptions> Parse(const std::vector<std::string>& arguments) {
    MatchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--ai-vs-ai" && options.mode == MatchOptions::Mode::None) {
            options.mode = MatchOptions::Mode::AiVsAi;
            continue;
        }
        if (name == "--vs-computer" && options.mode == MatchOptions::Mode::None) {
            options.mode = MatchOptions::Mode::VsComputer;
            continue;
        }
        if (name == "--online" && options.mode == MatchOptions::Mode::None) {
            options.mode = MatchOptions::Mode::Online;
            continue;
        }
        if (name == "--window") {
            options.window = true;
            continue;
        }
        if (name == "--debug-labels") {
            options.debugLabels = true;
            continue;
        }
        if (name == "--rematch") {
            options.rematch = true;
            continue;
        }
        const bool hasValue = i + 1 < arguments.size();
        if (!hasValue) return std::nullopt;
        const std::string& value = arguments[++i];
        if (name == "--replay" && options.mode == MatchOptions::Mode::None) {
            options.mode = MatchOptions::Mode::Replay;
            options.replayFile = value;
        } else if (name == "--seed") {
            if (!vx::TryParse(value, options.seed) || options.seed < 1 || options.seed > 1000000) return std::nullopt;
        } else if (name == "--data") {
            options.dataFolder = value;
            options.dataFolderGiven = true;
        } else if (name == "--server") {
            options.server = value;
        } else if (name == "--hub-port") {
            std::int32_t port = 0;
            if (!vx::TryParse(value, port) || port < 1 || port > 65535) return std::nullopt;
            options.hubPort = port;
        } else if (name == "--export-video") {
            std::int32_t turn = 0;
            if (!vx::TryParse(value, turn) || turn < 1 || turn > 9999) return std::nullopt;
            options.exportTurn = static_cast<std::int16_t>(turn);
        } else if (name == "--log") {
            options.logFile = value;
        } else if (name == "--fps") {
            std::int32_t fps = 0;
            if (!vx::TryParse(value, fps) || fps < 0 || fps > 1000) return std::nullopt;
            options.framesPerSecond = fps;
        } else {
            return std::nullopt;
        }
    }
    if (options.mode == MatchOptions::Mode::None) return std::nullopt;
    // In a window the replay booth is the player's to drive; the scripted export runs headless.
    if (options.exportTurn && (options.mode != MatchOptions::Mode::Replay || options.window)) return std::nullopt;
    // An online device has a data folder of its own (its account lives there) and a server; it
    // plays headless, as the computer plays its side.
    const bool online = options.mode == MatchOptions::Mode::Online;
    if (online && (options.window || !options.dataFolderGiven || options.server.empty())) return std::nullopt;
    if (!online && (!options.server.empty() || options.hubPort || options.rematch)) return std::nullopt;
    if (options.debugLabels && (online || options.mode == MatchOptions::Mode::Replay)) return std::nullopt;
    return options;
}

void WriteLog(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines) out << line << '\n';
    out.close();
    if (!out) throw vx::InvalidOperationException(vx::Format("The match log could not be written to {0}", file.string()));
}

const char* SideName(Models::ScreenSide side) { return side == Models::ScreenSide::LeftSide ? "left" : "right"; }

// Boots the game on the driver as far as a battle needs: remote configuration, the static data of
// the folder and the resources.
template <class Driver>
void Boot(Driver& driver, const MatchOptions& options) {
    const auto booted = [] { return Game::Utils::RemoteConfig::IsLoadingCompleted(); };
    for (int frame = 0; frame < 300 && !booted(); ++frame) driver.RunFrame();
    Game::Data::StaticDataFolder::Load(options.dataFolder);
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
}

// How playing a match stopped.
enum class Ending { Ended, Error, NotEnded };

// Plays frames until the battle ends, goes into its error state (from which it never ends) or the
// driver stops (a closed window).
template <class Driver>
Ending PlayToTheEnd(Driver& driver) {
    for (int frame = 0; frame < kMostFrames; ++frame) {
        if (Core::RecordedMatch::IsOver()) return Ending::Ended;
        if (Core::RecordedMatch::IsInError()) return Ending::Error;
        if (!driver.RunFrame()) return Ending::NotEnded;
        // Headless frames take no real time: each waits for the background work it started.
        Engine::ThreadPool::Shared().WaitIdle();
    }
    return Core::RecordedMatch::IsOver() ? Ending::Ended : Ending::NotEnded;
}

// "yes", or why not.
std::string EndedText(Ending ending) {
    switch (ending) {
    case Ending::Ended: return "yes";
    case Ending::Error: return "no, the match went into its error state";
    case Ending::NotEnded: break;
    }
    return "no";
}

// The line of the match log that tells what stopped the match: its severe error, else its first error.
std::optional<std::string> FirstErrorLine(const std::vector<std::string>& lines) {
    for (const char* mark : {"SEVERE ERROR", "ERROR]"})
        for (const auto& line : lines)
            if (line.find(mark) != std::string::npos) return line;
    return std::nullopt;
}

// Writes the match log up to the battle's end where the options say, or into the game's own
// MatchLogs folder, and closes it; the file and its number of lines.
std::pair<std::filesystem::path, std::size_t> SaveMatchLog(const MatchOptions& options, std::int32_t matchId,
                                                           Game::Utils::MatchLogger& log) {
    const auto lines = Core::RecordedMatch::LinesToTheEnd(log.PendingLines());
    const std::filesystem::path logFile =
        options.logFile.value_or(std::filesystem::path(Engine::Application::persistentDataPath()) / "MatchLogs" /
                                 vx::Format("match-{0}.log", matchId));
    WriteLog(logFile, lines);
    log.DisposeLogger();
    return {logFile, lines.size()};
}

template <class Driver>
void Quit(Driver& driver) {
    Game::Utils::ExecutionFlow::QuitApplication();
    for (int frame = 0; frame < 1000 && driver.RunFrame(); ++frame) {
    }
}

template <class Number>
std::string Figure(Number value) {
    return vx::Format("{0:G9}", value);
}

// Frames until `done` holds; false when the driver stopped or the frames ran out.
template <class Driver, class Done>
bool RunUntil(Driver& driver, Done done, int maxFrames = 200000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        if (!driver.RunFrame()) return false;
        Engine::ThreadPool::Shared().WaitIdle();
    }
    return done();
}

// The replay booth on the match just ended: the turn chosen, played on, exported with the intro and
// the closure, saved to the gallery. The gallery's copy, or why there is none.
template <class Driver>
std::string ExportReplayVideo(Driver& driver, std::int16_t turn) {
    using Game::Battlefield::ReplayManager;
    ReplayManager* booth = ReplayManager::Singleton();
    booth->ShowTurnsThumbnails();
    ReplayManager::LoadTurn(turn);
    const auto rests = [&] { return ReplayManager::IsActive() && booth->IsRestingOnTurn() && !booth->IsLoadingReplay(); };
    if (!RunUntil(driver, rests) || Core::Match::CurrentTurnNumber() != turn) return "the booth did not reach the turn";
    booth->PlayNextTurn();
    if (!RunUntil(driver, rests) || !booth->StartRecordingButtonVisible()) return "the turn could not be played on";
    booth->SaveReplay();
    if (!RunUntil(driver, [&] { return rests() && booth->FinalizeButtonVisible(); })) return "the turn could not be recorded";
    booth->Finalize();
    if (!RunUntil(driver, [&] { return !booth->LastReplayPath().empty(); })) return "the video could not be finished";
    const auto gallery = std::dynamic_pointer_cast<Engine::LocalMediaGallery>(Engine::MediaGallery::Instance());
    if (!gallery || gallery->SavedFiles().empty()) return booth->LastReplayPath();
    return gallery->SavedFiles().back().string();
}

template <class Driver>
int PlayReplay(Driver& driver, const MatchOptions& options) {
    const auto record = Core::RecordedMatch::Read(options.replayFile);
    Boot(driver, options);
    Core::RecordedMatch::CheckAgainstStaticData(*record, options.replayFile.string());
    const auto log = Core::RecordedMatch::Start(Core::RecordedMatch::PlayedHere(*record));
    const Ending ending = PlayToTheEnd(driver);
    const bool over = ending == Ending::Ended;
    const auto outcome = Core::RecordedMatch::CurrentOutcome();
    const auto error = ending == Ending::Error ? FirstErrorLine(log->PendingLines()) : std::nullopt;
    const auto [logFile, lines] = SaveMatchLog(options, record->Id(), *log);

    std::printf("replay of match %d: %zu recorded attacks\n", record->Id(), record->AttacksPerformed.size());
    std::printf("ended: %s after %zu turns\n", EndedText(ending).c_str(), outcome.Turns);
    if (error) std::printf("error: %s\n", error->c_str());
    std::printf("damage received: left %s, right %s (total %s)\n", Figure(outcome.LeftDamageReceived).c_str(),
                Figure(outcome.RightDamageReceived).c_str(), Figure(outcome.TotalDamage).c_str());
    if (outcome.Winner) std::printf("winner: %s (%s)\n", SideName(*outcome.Winner), outcome.WinnerName.c_str());
    else std::printf("winner: none\n");
    std::printf("match log: %s (%zu lines)\n", logFile.string().c_str(), lines);
    int status = over && outcome.Winner ? 0 : 1;
    if (options.window && over) {
        // The replay booth opens on the match just played, as its end-of-match Replay button opens
        // it, until the window is closed.
        std::fflush(stdout);
        const auto banner = [] {
            const auto found = Engine::FindObjectOfType<Game::Battlefield::GUI::EndgameBanner>();
            return found.alive() && found->IsShown() ? found : vx::ObjectRef<Game::Battlefield::GUI::EndgameBanner>();
        };
        if (RunUntil(driver, [&] { return banner().alive(); }, 600)) banner()->ShowReplay();
        else if (!Game::Battlefield::ReplayManager::IsActive()) Game::Battlefield::ReplayManager::Singleton()->ShowTurnsThumbnails();
        while (driver.RunFrame()) {
        }
        return status;
    }
    if (options.exportTurn && over) {
        const std::string video = ExportReplayVideo(driver, *options.exportTurn);
        const bool saved = video.ends_with(".mp4");
        std::printf(saved ? "replay video of turn %d: %s\n" : "replay video of turn %d: not made, %s\n", *options.exportTurn,
                    video.c_str());
        if (!saved) status = 1;
    }
    Quit(driver);
    return status;
}

template <class Driver>
int PlayAiVsAi(Driver& driver, const MatchOptions& options) {
    Boot(driver, options);
    const auto log = Game::Utils::MatchLogger::StartMatchLog(options.seed);
    const bool person = options.mode == MatchOptions::Mode::VsComputer;
    if (person) Core::VersusComputerMatch::Start(options.seed);
    else Core::AiVsAiMatch::Start(options.seed);
    const Ending ending = PlayToTheEnd(driver);
    const bool over = ending == Ending::Ended;
    const auto summary = Core::AiVsAiMatch::Summarize(*Core::Match::Singleton());
    const auto error = ending == Ending::Error ? FirstErrorLine(log->PendingLines()) : std::nullopt;
    const auto [logFile, lines] = SaveMatchLog(options, options.seed, *log);

    std::printf(person ? "you against the computer, seed %d\n" : "computer against computer, seed %d\n", options.seed);
    std::printf("ended: %s after %d turns\n", EndedText(ending).c_str(), summary.Turns);
    if (error) std::printf("error: %s\n", error->c_str());
    std::printf("damage received: left %s, right %s\n", Figure(summary.LeftDamageReceived).c_str(),
                Figure(summary.RightDamageReceived).c_str());
    std::printf("winner: %s\n", summary.Winner.empty() ? "none" : summary.Winner.c_str());
    std::printf("match log: %s (%zu lines)\n", logFile.string().c_str(), lines);
    Quit(driver);
    return over && !summary.Winner.empty() ? 0 : 1;
}

// How long, in real seconds, each step of the online road may take before the run gives up.
constexpr double kLogInSeconds = 60.0;
constexpr double kMatchmakingSeconds = 60.0;
constexpr double kMatchSeconds = 600.0;
// After the end the battle still reports it to the server.
constexpr double kReportSeconds = 2.0;

// Plays frames, a millisecond of real time apart so that the server's answers and the hub's
// messages arrive as the frames go, until `done` or the real-time limit; whether `done` came.
bool RunInRealTimeUntil(Engine::HeadlessDriver& driver, double seconds, const std::function<bool()>& done,
              const std::function<void()>& eachFrame = {}) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (eachFrame) eachFrame();
        if (done()) return true;
        if (!driver.RunFrame()) return false;
        Engine::ThreadPool::Shared().WaitIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

void SetSetting(std::string_view key, const std::string& value) {
    ::setenv(Engine::BuildSettings::EnvironmentVariableName(key).c_str(), value.c_str(), 1);
}

constexpr double kRematchSeconds = 60.0;

// After an online match: the end-of-match banner's steps as a player takes them (the recap's next
// button once it shows, no video, the reward show), a rematch asked at its prompt, and the new match
// found by both players' requests up to its battle. Whether it came there.
bool AskForRematch(Engine::HeadlessDriver& driver, std::int32_t endedMatchId) {
    namespace ApiProxy = Game::ApiProxy;
    using Step = Game::Battlefield::GUI::EndgameBanner::EndgameStep;
    using Game::Utils::ExecutionFlow;
    using Game::Utils::Scene;
    if (!Core::Match::IsCurrentlyInstanced()) return false;
    const vx::ObjectRef<Core::Match> ended(Core::Match::Singleton());
    const vx::ObjectRef<Game::Battlefield::GUI::EndgameBanner> banner(&Game::Battlefield::GUI::MatchUiManager::Of(*ended).GetEndgameBanner());
    bool asked = false;
    const bool reached = RunInRealTimeUntil(
        driver, kRematchSeconds,
        [&] {
            const auto id = ApiProxy::MatchSetup::Id();
            return ExecutionFlow::IsActive(Scene::MainMenu) ||
                   (!ended.alive() && Core::Match::IsCurrentlyInstanced() && id && *id != endedMatchId);
        },
        [&] {
            if (!banner.alive() || !banner->IsShown()) return;
            switch (banner->CurrentStep()) {
            case Step::OpponentSurrendered: banner->ContinueAfterSurrenderRecap(); break;
            case Step::MissionRecap:
                if (const auto recap = banner->gameObjectPtr()->FindChild(ToString(Step::MissionRecap)))
                    if (const auto next = recap->FindChild("MissionsNext"); next && next->activeSelf()) banner->ContinueAfterMissionsRecap();
                break;
            case Step::VideoBoost: banner->DeclineVideoAds(); break;
            case Step::RematchPrompt:
                if (asked) break;
                asked = true;
                banner->AskForRematch(nullptr);
                std::printf("online: rematch asked\n");
                std::fflush(stdout);
                break;
            default: break;
            }
        });
    if (!reached || ExecutionFlow::IsActive(Scene::MainMenu)) return false;
    std::printf("online: rematch match %d reached the battle (streak of match %d)\n", ApiProxy::MatchSetup::Id().value_or(0),
                Core::Match::SubsequentMatches().FirstMatchId.value_or(0));
    std::fflush(stdout);
    return true;
}

// Where an online run stopped short, said as the log line the test and the developer read.
int OnlineFailure(Engine::HeadlessDriver& driver, const std::string& what) {
    std::printf("online: %s\n", what.c_str());
    std::fflush(stdout);
    Quit(driver);
    return 1;
}

// A device of its own (its data folder, its device account) against the server: it logs in, enters
// the main menu, searches a random opponent, answers the server's handshake, is matched, and the
// set-up takes it to the battle (the server's default picks: the selection scenes are skipped), where
// the computer plays this device's side through the side's local operator, as a person would.
int PlayOnline(Engine::HeadlessDriver& driver, const MatchOptions& options) {
    namespace ApiProxy = Game::ApiProxy;
    using Game::Utils::ExecutionFlow;
    using Game::Utils::Scene;
    const auto started = std::chrono::steady_clock::now();
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    const bool ready = RunInRealTimeUntil(driver, kLogInSeconds, [] {
        return ApiProxy::AuthenticationManager::IsLoggedIn() && Game::Data::GameData::IsCurrentlyInstanced() &&
               Game::Data::GameData::Singleton()->StaticDataStatus() == Game::Data::LoadingStatus::FullyLoaded;
    });
    if (!ready) return OnlineFailure(driver, "it did not log in and load the static data");
    const auto me = ApiProxy::AuthenticationManager::LoggedInPlayer();
    std::printf("online: logged in as player %d (%s)\n", me->Id(), me->Name().value_or("").c_str());
    std::fflush(stdout);

    ApiProxy::LobbyClient* lobby = ApiProxy::LobbyClient::Singleton();
    lobby->InitializeLobby(false);
    if (!RunInRealTimeUntil(driver, kLogInSeconds, [lobby] { return lobby->IsConnected(); })) return OnlineFailure(driver, "the hub did not connect");
    Game::Menu::BaseMenuScene::ChangeScene(Scene::MainMenu);
    if (!RunInRealTimeUntil(driver, kLogInSeconds, [] { return ExecutionFlow::IsActive(Scene::MainMenu); }))
        return OnlineFailure(driver, "it did not reach the main menu");

    // A match this device stopped in the middle of (the process ended) is taken up again, as the
    // friends scene's resume button would; otherwise a new opponent is searched.
    std::string refusal;
    using PendingList = std::vector<std::shared_ptr<Models::PendingMatch>>;
    std::optional<PendingList> pending;
    auto listed = std::make_shared<Game::Battlefield::GUI::Callbacks<PendingList>>(
        Game::Battlefield::GUI::Callbacks<PendingList>::ResultAction([&pending](PendingList matches) { pending = std::move(matches); }));
    listed->AddFailureHandler([&refusal](std::string, std::exception_ptr error) { refusal = vx::DescribeException(error); });
    Game::Data::GameData::Singleton()->PendingMatches().Get(true, listed);
    if (!RunInRealTimeUntil(driver, kLogInSeconds, [&] { return pending || !refusal.empty(); }) || !pending)
        return OnlineFailure(driver, "the pending matches could not be listed: " + refusal);
    std::shared_ptr<Models::PendingMatch> interrupted;
    for (const auto& match : *pending)
        if (match && match->IsOpponentPlaying && vx::HasFlag(match->OpponentType, Models::OpponentType::IsOnline)) interrupted = match;
    auto search = std::make_shared<Game::Battlefield::GUI::Callbacks<>>();
    search->AddFailureHandler([&refusal](std::string, std::exception_ptr error) { refusal = vx::DescribeException(error); });
    if (interrupted) {
        const std::int32_t opponent = interrupted->Opponent() ? interrupted->Opponent()->Id() : 0;
        ApiProxy::MatchSetup::ResumeMatch(std::make_shared<Models::Proxy::BinaryMessages::MatchCreationMessage>(
                                              Models::Proxy::BinaryMessages::BinaryMessageType::MatchResumed, interrupted->Id(), opponent,
                                              interrupted->StartingMatchId()),
                                          search);
        std::printf("online: resuming match %d\n", interrupted->Id());
    } else {
        lobby->Matchmaking().StartLookingForMatch(Models::MatchmakingType::Arena, search);
        std::printf("online: searching a match\n");
    }
    std::fflush(stdout);

    // The match log starts with the match: its id comes with the match found.
    std::shared_ptr<Game::Utils::MatchLogger> log;
    const auto startLog = [&log] {
        if (!log)
            if (const auto id = ApiProxy::MatchSetup::Id()) log = Game::Utils::MatchLogger::StartMatchLog(*id);
    };
    const bool inBattle = RunInRealTimeUntil(
        driver, kMatchmakingSeconds, [&refusal] { return !refusal.empty() || Core::Match::IsCurrentlyInstanced(); }, startLog);
    if (!refusal.empty()) return OnlineFailure(driver, "the search was refused: " + refusal);
    if (!inBattle) return OnlineFailure(driver, "no match reached the battle");
    startLog();
    const std::int32_t matchId = ApiProxy::MatchSetup::Id().value_or(0);
    const auto matched = std::chrono::steady_clock::now();
    std::printf("online: match %d found, playing against player %d\n", matchId,
                ApiProxy::MatchSetup::RemoteOpponent() ? ApiProxy::MatchSetup::RemoteOpponent()->Id() : 0);
    std::fflush(stdout);

    // A divergence plays the match again from its attacks; each time counts one more re-simulation
    // in a row on the set-up.
    int resimulations = 0;
    std::uint16_t reSyncCount = ApiProxy::MatchSetup::ReSyncCount();
    const bool over = RunInRealTimeUntil(
        driver, kMatchSeconds, [] { return Core::RecordedMatch::IsOver() || Core::RecordedMatch::IsInError(); },
        [&resimulations, &reSyncCount] {
            if (Core::Match::IsCurrentlyInstanced()) Core::AI::LocalSideAutopilot::TakeControls(*Core::Match::Singleton());
            const std::uint16_t count = ApiProxy::MatchSetup::ReSyncCount();
            if (count > reSyncCount) resimulations += count - reSyncCount;
            reSyncCount = count;
        });
    const Ending ending = Core::RecordedMatch::IsOver() ? Ending::Ended : Core::RecordedMatch::IsInError() ? Ending::Error : Ending::NotEnded;
    const auto outcome = Core::RecordedMatch::CurrentOutcome();
    const auto played = std::chrono::steady_clock::now();
    RunInRealTimeUntil(driver, kReportSeconds, [] { return false; });
    const auto error = ending == Ending::Error && log ? FirstErrorLine(log->PendingLines()) : std::nullopt;
    std::size_t lines = 0;
    std::filesystem::path logFile;
    if (log) std::tie(logFile, lines) = SaveMatchLog(options, matchId, *log);

    const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
    std::printf("online match %d as player %d\n", matchId, me->Id());
    std::printf("ended: %s after %zu turns\n", EndedText(ending).c_str(), outcome.Turns);
    if (error) std::printf("error: %s\n", error->c_str());
    std::printf("damage received: left %s, right %s (total %s)\n", Figure(outcome.LeftDamageReceived).c_str(),
                Figure(outcome.RightDamageReceived).c_str(), Figure(outcome.TotalDamage).c_str());
    if (outcome.Winner) std::printf("winner: %s (%s)\n", SideName(*outcome.Winner), outcome.WinnerName.c_str());
    else std::printf("winner: none\n");
    std::printf("re-simulations: %d\n", resimulations);
    std::printf("seconds: %.2f to the match, %.2f playing it\n", seconds(started, matched), seconds(matched, played));
    std::printf("match log: %s (%zu lines)\n", logFile.string().c_str(), lines);
    std::fflush(stdout);
    int status = over && ending == Ending::Ended && outcome.Winner ? 0 : 1;
    if (status == 0 && options.rematch && !AskForRematch(driver, matchId)) {
        std::printf("online: no rematch reached the battle\n");
        status = 1;
    }
    Quit(driver);
    return status;
}

int Run(const MatchOptions& options) {
    if (options.mode == MatchOptions::Mode::Online) {
        // Before anything reads them: the folder the device keeps its account in, and the server.
        ::setenv("VEXLINGS_DATA_DIR", options.dataFolder.c_str(), 1);
        SetSetting("ApiHost", options.server);
        if (options.hubPort) SetSetting("IoTHubPort", std::to_string(*options.hubPort));
        Engine::Debug::SetConsoleOutput(false);
        Game::Utils::FirstScene::Register(true);
        Core::BattlefieldScene::Register();
        Engine::HeadlessDriver driver(Game::Utils::ToString(Game::Utils::Scene::QuarnetSplashScreen));
        driver.SetFrameDuration(options.framesPerSecond == 0 ? 0.001 : 1.0 / options.framesPerSecond);
        // The computer's aim on this device; the battle itself draws from the match's own generator.
        Core::AiRandom::InitState(options.seed);
        return PlayOnline(driver, options);
    }
    // The run's own lines would drown the outcome; they still reach the game's log.
    Engine::Debug::SetConsoleOutput(false);
    Game::Utils::FirstScene::Register(false);
    Core::BattlefieldScene::Register();
    const std::string firstScene = Game::Utils::ToString(Game::Utils::Scene::QuarnetSplashScreen);
    const auto play = [&options](auto& driver) {
        return options.mode == MatchOptions::Mode::Replay ? PlayReplay(driver, options) : PlayAiVsAi(driver, options);
    };
    if (options.window) {
        Engine::WindowedDriver driver(firstScene);
        return play(driver);
    }
    Engine::HeadlessDriver driver(firstScene);
    // Unthrottled: frames far shorter than a physics step, as a device that draws as fast as it can.
    driver.SetFrameDuration(options.framesPerSecond == 0 ? 0.001 : 1.0 / options.framesPerSecond);
    return play(driver);
}

} // namespace

int RunMatchCommand(const std::string& program, const std::vector<std::string>& arguments) {
    const auto options = Parse(arguments);
    if (!options) {
        std::fputs(vx::Format(kUsage, program).c_str(), stderr);
        return 2;
    }
    Game::Battlefield::GUI::DebugLabels::Shown = options->debugLabels;
    try {
        return Run(*options);
    } catch (...) {
        std::fprintf(stderr, "vexlings match: %s\n", vx::DescribeException(std::current_exception()).c_str());
        return 1;
    }
}

} // namespace Vexlings::App
