/*
 * Runs whole battles without a display. Static helpers build match records, the constructor boots
 * the game against a loopback server, Start hands a record to the game and to that server, and the
 * Run methods advance frames until a condition holds. The served record is shared with the
 * server's thread, so it is read and written under its mutex. The API host variable and the static
 * data cache belong to the whole process, which is why the destructor clears both. Static data of
 * a test's own must be in the cache before Start, which otherwise fills it with the armed set.
 */
#include "tests/support/battle/HeadlessBattle.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/BattlefieldScene.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/RecordedMatch.h"
#include "backend/AuthenticationManager.h"
#include "backend/RestClient.h"
#include "battle/core/TurnDetails.h"
#include "data/Cache.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/data/SampleStaticData.h"
#include "lobby/MatchSetup.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Attack.h"
#include "models/json/Json.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "tools/devserver/DevServerOptions.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/routines/RoutineScheduler.h"
#include "utils/settings/RemoteConfig.h"

#include "base/errors/Exception.h"
#include "engine/core/Loop.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/Time.h"

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

namespace Vexlings::Testing {

namespace {

using Game::Battlefield::Core::Match;

std::shared_ptr<Models::Player> MakePlayer(std::int32_t id, const std::string& name) {
    auto player = std::make_shared<Models::Player>();
    player->SetId(id);
    player->SetName(name);
    return player;
}

std::shared_ptr<Models::Composition> ArmedComposition() {
    auto composition = std::make_shared<Models::Composition>();
    composition->RaceId = ArmedRaceId;
    composition->SkinId = ArmedSkinId;
    composition->WeaponsIds = std::map<Models::AnimalType, std::int32_t>{
        {Models::AnimalType::Small, 1}, {Models::AnimalType::Fat, 2}, {Models::AnimalType::Tall, 3}};
    return composition;
}

} // namespace

std::shared_ptr<Models::Match> HeadlessBattle::HotseatRecord(std::int32_t matchId) {
    auto record = std::make_shared<Models::Match>();
    record->SetId(matchId);
    record->LeftPlayer = MakePlayer(1, "Lefty");
    record->RightPlayer = MakePlayer(2, "Righty");
    record->LeftComposition = ArmedComposition();
    record->RightComposition = ArmedComposition();
    record->StartingMatchId = matchId;
    // A player id, not a side or an index: it names the left player and agrees with AttackOf,
    // which gives turn 1 to player 1.
    record->PlayerInTurn = 1;
    record->OpponentType = Vexlings::Models::OpponentType::LocalHuman;
    record->MatchType = Vexlings::Models::MatchType::Skirmish;
    return record;
}

std::shared_ptr<Models::Match> HeadlessBattle::SampleFortressRecord() {
    constexpr std::int32_t kTrainingHut = 9002;
    auto record = HotseatRecord();
    std::shared_ptr<Models::FortressFull> design;
    for (auto& fortress : Models::Extensions::ParseJson<std::vector<std::shared_ptr<Models::FortressFull>>>(ReadSampleFile("FortressFull")))
        if (fortress->Id() == kTrainingHut) design = fortress;
    // Stops here with a clear message when the sample file lacks the id, instead of leaving both
    // sides with a null fortress.
    if (!design) throw std::runtime_error("the sample data have no \"Training Hut\"");
    // Race and skin replace the armed ids, while the weapon ids from ArmedComposition stay. Both
    // sides point at the one parsed design, so a change made to it through one side shows on the
    // other.
    for (auto* composition : {&record->LeftComposition, &record->RightComposition}) {
        (*composition)->RaceId = 1;
        (*composition)->SkinId = 10;
        (*composition)->Fortress = design;
    }
    return record;
}

std::shared_ptr<Models::Attack> HeadlessBattle::AttackOf(std::int16_t turn, Models::AttackType type, std::int32_t id) {
    auto attack = std::make_shared<Models::Attack>();
    attack->SetId(id);
    attack->Turn = static_cast<std::uint16_t>(turn);
    attack->Type = type;
    // Turns 1, 2 and 3 give players 1, 2 and 1, the ids HotseatRecord hands out.
    attack->AttackingPlayerId = turn % 2 == 1 ? 1 : 2;
    return attack;
}

// The order matters: the server's answers and the host variable are in place before the game is
// created, so nothing the game does while booting can miss them.
HeadlessBattle::HeadlessBattle(Options options)
    : _options(std::move(options)), _remoteConfig(RemoteConfigFile::MatchLogsOn(), _options.remoteConfigFolder) {
    _backend->On("POST", "/api/binarymessage", LoopbackHttpServer::Response{200, ""});
    _backend->On("POST", "/api/match/endgame",
                 LoopbackHttpServer::Response{200, R"({"Rewards":[],"AskForFortressRatings":false,"NewRankedStatus":null})"});
    // An online match loads its record from the server again: the server keeps it as it was given.
    _backend->On("POST", "/api/match/some", [served = _served](const LoopbackHttpServer::Request&) {
        // The handler holds its own copy of the shared pointer, because _served is declared after
        // _backend and is therefore destroyed first. The lock is needed since Start may write the
        // string while the server's thread answers.
        std::lock_guard lock(served->mutex);
        return LoopbackHttpServer::Response{200, served->record};
    });
    ::setenv("VEXLINGS_API_HOST", _options.apiHost.empty() ? _backend->BaseUrl().c_str() : _options.apiHost.c_str(), 1);
    _game = std::make_unique<HeadlessGame>([this] {
        _remoteConfig.Install();
        if (_options.beforeBoot) _options.beforeBoot();
    });
    _game->Driver().SetFrameDuration(_options.frameDuration);
    // The configuration arrives over several frames, so up to 100 are run; giving up with an
    // exception keeps a test from playing on settings that never loaded.
    if (!_game->RunUntil([] { return Game::Utils::RemoteConfig::IsLoadingCompleted(); }, 100))
        throw vx::InvalidOperationException("The remote configuration did not load");
    Game::Battlefield::Core::BattlefieldScene::Register();
    Engine::SceneManager::RegisterScene("MainMenu", [](Engine::Scene) {});
}

HeadlessBattle::~HeadlessBattle() {
    // The log is closed while the game still exists, and the game goes before the match set-up and
    // the cache it may read. The log is null when Start was never called.
    if (_matchLog) _matchLog->DisposeLogger();
    _game.reset();
    Game::ApiProxy::MatchSetup::SetCurrent(nullptr);
    // The static data a test loaded, or the armed set made for it, is the test's own: the next
    // battle of the process starts without any, as in a process of its own.
    Models::Caching::Cache::Clear();
    ::unsetenv("VEXLINGS_API_HOST");
}

std::vector<std::string> HeadlessBattle::PostedFrames() const {
    std::vector<std::string> frames;
    // Reads the loopback server's own record of requests, so the list stays empty when
    // Options::apiHost sends the game to another backend.
    for (const auto& request : _backend->Requests())
        if (request.Method == "POST" && request.Path == "/api/binarymessage") frames.push_back(request.Body);
    return frames;
}

void HeadlessBattle::StartAiVsAiMatch(std::int32_t seed) {
    // The cache is filled first, or Start would put the armed set there. Begin comes last because
    // it takes the current match set-up, which exists only after Start.
    FillCacheWithSampleStaticData();
    Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    Start(Game::Battlefield::Core::AiVsAiMatch::Record(seed));
    Game::Battlefield::Core::AiVsAiMatch::Begin(seed, *Game::ApiProxy::MatchSetup::Current());
}

void HeadlessBattle::Start(std::shared_ptr<Models::Match> record) {
    // A side needs its race and skin records; a test that made no static data plays the armed set.
    if (!Models::Caching::Cache::IsInitialized()) FillCacheWithArmedWeapons();
    {
        // The record is served as a JSON array of one, and "[]" is served before any Start. It is
        // turned to text here because the pointer is moved away below; the inner block frees the
        // lock before the match starts, so a reload need not wait.
        std::lock_guard lock(_served->mutex);
        _served->record = "[" + Models::Extensions::ToJson(record) + "]";
    }
    _matchLog = Game::Battlefield::Core::RecordedMatch::Start(std::move(record));
}

bool HeadlessBattle::RunFrame() {
    // Set again before each frame, since the battle may have changed the scale during the last
    // one. Without a forced scale the battle's own choice stands.
    if (_options.forcedTimeScale) Engine::Time::SetTimeScale(*_options.forcedTimeScale);
    return _game->RunFrame();
}

// The condition is asked once more after the last frame: with maxFrames 3 and a condition that
// never holds, three frames run and four checks are made. With maxFrames 0 it is still asked once.
// When RunFrame returns false the loop ends early and that last check decides the result.
bool HeadlessBattle::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (!RunFrame()) return done();
    }
    return done();
}

bool HeadlessBattle::RunToLiveTurn(int turn, int maxFrames) {
    return RunUntil(
        [&] {
            // Fetched anew at each check, because the controller does not exist until the scene is
            // loaded. The turn number must match exactly, so asking for a turn already past uses
            // up the frames and returns false.
            const Game::Battlefield::Core::Match* match = Match();
            return match && match->FullyInitialized() &&
                   match->Status()->Current() == Game::Battlefield::Core::MatchStatuses::Turn && match->CurrentTurn() &&
                   match->CurrentTurn()->TurnNumber == turn;
        },
        maxFrames);
}

std::shared_ptr<Models::Match> HeadlessBattle::SkippedTurnsRecord(int turns, std::int32_t firstActionId) {
    auto record = HotseatRecord();
    // With three turns and the default first id, the actions are 101, 102 and 103, by players 1, 2
    // and 1. Zero turns leave the list empty.
    for (std::int16_t turn = 1; turn <= turns; ++turn)
        record->AttacksPerformed.push_back(*AttackOf(turn, Models::AttackType::Skip, firstActionId + turn));
    return record;
}

bool HeadlessBattle::RunUntilServed(const std::function<bool()>& done, int maxFrames) {
    return RunUntil(
        [&] {
            // Frames take little real time, so without this wait they could run out before a reply
            // had arrived.
            Engine::ThreadPool::Shared().WaitIdle();
            return done();
        },
        maxFrames);
}

bool HeadlessBattle::LogIn(const DevServer::SeedAccount& account) {
    auto login = std::make_shared<Game::Battlefield::GUI::Callbacks<bool>>();
    Game::ApiProxy::RestClient::StartCredentialsLogin({account.UserName, account.Password}, login);
    // A login still pending after 600 frames counts as refused; HasFailed is asked only once the
    // login has ended.
    if (!RunUntilServed([&] { return login->IsEnded(); }, 600) || login->HasFailed()) return false;
    auto player = std::make_shared<Models::PlayerFull>();
    // The player is built from the seed account, not from the backend's answer, so only the id and
    // the name are filled in.
    player->SetId(account.PlayerId);
    player->SetName(account.UserName);
    Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(player);
    return true;
}

Game::Battlefield::Core::Match* HeadlessBattle::Match() const {
    // Asking for an instance first lets callers poll before the scene is loaded and get null.
    return Match::IsCurrentlyInstanced() ? Match::Singleton() : nullptr;
}

std::vector<std::string> HeadlessBattle::MatchLogLines() const {
    return _matchLog ? _matchLog->PendingLines() : std::vector<std::string>{};
}

} // namespace Vexlings::Testing
