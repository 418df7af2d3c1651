/*
 * Runs the game's data loading from end to end, with a headless game talking to a test backend and
 * writing its cache files to a data folder. The usual path is to log in, load from the cache files
 * and then load from the server; a restart drops the engine and the cache but keeps the folder and
 * the backend, so the next load meets what the last one left. Tests change the server's records,
 * damage files or script replies between those steps. They then compare requests, announced
 * events, row versions, entities in memory and the JSON on disk.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/AuthenticationManager.h"
#include "base/io/TextFile.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "data/versioned/RowVersionTracker.h"
#include "data/versioned/VersionedApiSet.h"
#include "runtime/routines/Async.h"
#include "models/match/RecentMatch.h"
#include "models/missions/Mission.h"
#include "models/player/Player.h"
#include "models/staticdata/ColorSet.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/BackendTest.h"
#include "utils/prefs/Prefs.h"
#include "utils/settings/GlobalSettings.h"

namespace {

using namespace Vexlings::Game::Data;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::PrefLong;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Models::Block;
using Vexlings::Models::Race;
using Vexlings::Models::Caching::Cache;

// Each name serves twice: as the stem of the cache file and as the start of the progress text that
// ends in " data updated". An entry must therefore match both spellings.
const char* const kStaticTypes[] = {"Banner", "Block",      "BlockCategory", "ColorSet",     "FortressFull", "Joint", "Material",
                                    "News",   "Projectile", "Race",          "RuleModifier", "Shot",         "Skin",  "Weapon"};

// Everything the loader announced, in order: events, and progress with its text.
struct Announcements {
    std::vector<std::string> events;
    std::vector<std::pair<float, std::string>> progress;
};

// Adds log-in, restart and loading steps to the backend fixture, which supplies the backend, the
// game, the data folder and the list of shown errors.
class GameDataServerTest : public Vexlings::Testing::BackendTest {
protected:
    void TearDown() override {
        // The registry is process-wide and would outlast the fixture, so it is emptied before the
        // base takes the game and backend down.
        Cache::Clear();
        BackendTest::TearDown();
    }

    // For Block this is data/DataCache/Block.cache below the test's folder.
    std::filesystem::path CacheFile(const std::string& type) const { return dir / "data" / "DataCache" / (type + ".cache"); }

    // The seed player's log-in as the game makes it: tokens, then the profile.
    void LogInAs(std::size_t account) {
        // The argument is an index into the backend's accounts. A failed ASSERT leaves this helper
        // but not the test that called it.
        ASSERT_TRUE(LogIn(backend->Account(account)));
        auto profile = std::make_shared<Callbacks<>>();
        AuthenticationManager::Singleton()->GetPlayerInformation(profile, {});
        ASSERT_TRUE(RunUntil([&] { return profile->IsEnded(); }));
        ASSERT_FALSE(profile->HasFailed());
        ASSERT_TRUE(AuthenticationManager::IsLoggedIn());
    }
    // A new engine run over the same data folder, as when the game starts again.
    void Restart() {
        Cache::Clear();
        // The old game is destroyed before the new one is built. Assigning alone would construct
        // the new engine while the old one is still alive.
        game.reset();
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        // Request counts start from zero again, so checks after a restart see just the new run.
        backend->Captured().Clear();
    }
    std::shared_ptr<Announcements> Follow() {
        // The handlers share ownership of the record, so it stays valid for as long as any of them
        // can still be called. Call this before loading, since earlier events are not caught up.
        auto seen = std::make_shared<Announcements>();
        GameData& data = *GameData::Singleton();
        data.CachedStaticDataLoaded.Add([seen] { seen->events.push_back("CachedStaticDataLoaded"); });
        data.StaticDataLoadingStart.Add([seen] { seen->events.push_back("StaticDataLoadingStart"); });
        data.StaticDataLoaded.Add([seen] { seen->events.push_back("StaticDataLoaded"); });
        data.StaticDataLoadingError.Add([seen](std::exception_ptr) { seen->events.push_back("StaticDataLoadingError"); });
        data.StaticDataLoadingProgress.Add([seen](float value, std::string text) { seen->progress.emplace_back(value, std::move(text)); });
        return seen;
    }
    // A load to its end; whether it succeeded.
    bool Load(DataLoadingSource source) {
        auto callbacks = std::make_shared<Callbacks<bool>>();
        GameData::Singleton()->LoadInitialData(source, false, callbacks);
        // EXPECT is used because gtest's ASSERT needs a function that returns void, and this one
        // returns the outcome.
        EXPECT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }, 2000));
        return !callbacks->HasFailed();
    }
    // Both phases in the order the game needs them: files first, then the server. The first phase
    // succeeds even when there are no files yet.
    void FullLoad() {
        ASSERT_TRUE(Load(DataLoadingSource::FromCache));
        ASSERT_TRUE(Load(DataLoadingSource::FromApi));
        ASSERT_EQ(GameData::Singleton()->StaticDataStatus(), LoadingStatus::FullyLoaded);
    }
    std::size_t Requests(const std::string& method, const std::string& path) const {
        return backend->Captured().Requests(method, path).size();
    }
    // The requests whose path begins with `prefix`.
    std::size_t RequestsUnder(const std::string& method, const std::string& prefix) const {
        std::size_t count = 0;
        // Searching backwards from position 0 can match only at the start of the path, which makes
        // this a prefix test. It suits paths that end in a version number.
        for (const auto& request : backend->Captured().Requests())
            if (request.Method == method && request.Path.rfind(prefix, 0) == 0) ++count;
        return count;
    }
    std::int64_t ServerVersion() {
        // The return value is read while the lock is still held, since locals are released after
        // it has been computed.
        auto lock = backend->State().Lock();
        return backend->State().Static.Version();
    }
    nlohmann::json FileJson(const std::string& type) const {
        // The file must begin with FF FE, the byte order mark of little-endian UTF-16. The decoded
        // text is then parsed, and text that is not valid JSON throws.
        const auto bytes = vx::TextFile::ReadAllBytes(CacheFile(type));
        EXPECT_TRUE(bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) << type << " is UTF-16 with its mark";
        return nlohmann::json::parse(vx::TextFile::DecodeText(bytes));
    }
};

TEST_F(GameDataServerTest, AFirstStartLoadsEveryTypeByVersionAndWritesItsFile) {
    LogInAs(1);
    const auto seen = Follow();
    FullLoad();

    // An empty cache is announced as loaded too. The data itself is announced once here, whereas a
    // start that finds everything up to date announces it twice.
    EXPECT_EQ(seen->events, (std::vector<std::string>{"CachedStaticDataLoaded", "StaticDataLoadingStart", "StaticDataLoaded"}));
    // Version 0 says that nothing is held locally, so the reply carries the data of all versions.
    EXPECT_EQ(Requests("GET", "/api/staticdata/version/0"), 1u);
    // The two types without a list of the reply fetch their own changes.
    EXPECT_EQ(Requests("GET", "/api/news/all/version/0"), 1u);
    EXPECT_EQ(Requests("GET", "/api/fortressfull/all/version/0"), 1u);
    // Blocks arrive inside the combined reply, so a request of their own would be a second
    // download.
    EXPECT_EQ(Requests("GET", "/api/block/all/version/0"), 0u);
    EXPECT_EQ(Requests("GET", "/api/mission/all"), 1u);
    EXPECT_EQ(Requests("GET", "/api/player/onlinefriends"), 1u);

    for (const char* type : kStaticTypes) {
        ASSERT_TRUE(std::filesystem::exists(CacheFile(type))) << type;
        const nlohmann::json file = FileJson(type);
        ASSERT_TRUE(file.is_object()) << type;
        // Keyed by id; an id of 0, a default value, does not travel.
        for (const auto& [id, entity] : file.items()) EXPECT_EQ(id, std::to_string(entity.value("Id", 0))) << type;
    }
    const auto blocks = GameData::StaticGameData().GetAll<Block>();
    // Memory and file must hold the same number of blocks, or the next start would begin with
    // different data.
    EXPECT_EQ(FileJson("Block").size(), blocks.size());
    EXPECT_FALSE(blocks.empty());
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), ServerVersion());
    // The version reached is also stored in the preferences for the next start; the default of -1
    // would reveal that it was not written.
    EXPECT_EQ(Prefs::Get(PrefLong::Data_RowVersion, -1), ServerVersion());
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->ActiveMissions.size(), 4u);

    // Progress: the log-in first, then what each step did, never going back, never reaching 1.
    ASSERT_FALSE(seen->progress.empty());
    EXPECT_EQ(seen->progress.front(), (std::pair<float, std::string>{0.4f, "Veteran logged in"}));
    std::vector<std::string> texts;
    for (const auto& [value, text] : seen->progress) texts.push_back(text);
    // The count must be exactly one, which catches a type that was skipped as well as one reported
    // twice.
    for (const char* type : kStaticTypes)
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(type) + " data updated"), 1) << type;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Active missions obtained"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Friends status obtained"), 1);
    for (std::size_t i = 1; i < seen->progress.size(); ++i) EXPECT_GE(seen->progress[i].first, seen->progress[i - 1].first);
    EXPECT_LT(seen->progress.back().first, 1.0f);
    EXPECT_TRUE(shownErrors.empty());
}

TEST_F(GameDataServerTest, ASecondStartReadsTheFilesAndAsksForNoStaticData) {
    LogInAs(1);
    FullLoad();
    const std::size_t blocks = GameData::StaticGameData().GetAll<Block>().size();

    Restart();
    LogInAs(1);
    const auto seen = Follow();
    ASSERT_TRUE(Load(DataLoadingSource::FromCache));
    // After the files alone the status stays at this middle step; it becomes FullyLoaded once the
    // server phase is done.
    EXPECT_EQ(GameData::Singleton()->StaticDataStatus(), LoadingStatus::LoadedFromCacheOnly);
    EXPECT_EQ(GameData::StaticGameData().GetAll<Block>().size(), blocks);
    EXPECT_FALSE(game->Log().Contains("from cache. Path: "));
    ASSERT_TRUE(Load(DataLoadingSource::FromApi));

    // The stored version equals the server's, so the combined request is skipped, and the separate
    // one for news with it.
    EXPECT_EQ(RequestsUnder("GET", "/api/staticdata/version/"), 0u);
    EXPECT_EQ(RequestsUnder("GET", "/api/news/all/version/"), 0u);
    // Fortress designs are asked for even when all else is current, but from the present version
    // and no longer from 0.
    EXPECT_EQ(Requests("GET", "/api/fortressfull/all/version/" + std::to_string(ServerVersion())), 1u);
    EXPECT_EQ(GameData::Singleton()->StaticDataStatus(), LoadingStatus::FullyLoaded);
    // Up to date: the data is announced twice, before and after the fortress designs.
    EXPECT_EQ(seen->events, (std::vector<std::string>{"CachedStaticDataLoaded", "StaticDataLoadingStart", "StaticDataLoaded",
                                                      "StaticDataLoaded"}));
    std::vector<std::string> texts;
    for (const auto& [value, text] : seen->progress) texts.push_back(text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Data already up to date"), texts.end());
    // The designs come last, after the text saying that the data is up to date.
    EXPECT_EQ(texts.back(), "Fortress data updated");
}

TEST_F(GameDataServerTest, AServerDeltaMergesChangesAndAppliesDeletions) {
    LogInAs(1);
    FullLoad();
    // Taken before the edits, because the next start must ask for changes since exactly this
    // version.
    const std::int64_t before = ServerVersion();
    const auto blocks = GameData::StaticGameData().GetAll<Block>();
    ASSERT_GE(blocks.size(), 2u);
    const int changedId = blocks[0]->Id();
    const int deletedId = blocks[1]->Id();
    {
        // The block limits the lock to the edits, so it is released before the restart and the
        // requests that follow.
        auto lock = backend->State().Lock();
        // This is a copy of the server's record; the change counts only once it is saved back. The
        // server's keys are in lower case, while the cache file writes Name.
        auto changed = *backend->State().Static.Find("block", changedId);
        changed["name"] = "Renamed Crate";
        backend->State().Static.Save("block", changed);
        auto deleted = *backend->State().Static.Find("block", deletedId);
        // The record is not removed from the server but saved with this value. The client answers
        // by dropping the block from memory and from its file, as the checks below show.
        deleted["availability"] = 2;
        backend->State().Static.Save("block", deleted);
    }

    Restart();
    LogInAs(1);
    ASSERT_TRUE(Load(DataLoadingSource::FromCache));
    ASSERT_TRUE(Load(DataLoadingSource::FromApi));
    // One request from the old version brings both the rename and the deletion.
    EXPECT_EQ(Requests("GET", "/api/staticdata/version/" + std::to_string(before)), 1u);
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(changedId)->Name(), "Renamed Crate");
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(deletedId, false), nullptr);
    // The local version moves up to the server's, so these changes are not asked for again.
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), ServerVersion());
    const nlohmann::json file = FileJson("Block");
    EXPECT_EQ(file[std::to_string(changedId)]["Name"], "Renamed Crate");
    // The deletion must reach the file as well, or the block would return with the next start.
    EXPECT_FALSE(file.contains(std::to_string(deletedId)));
}

TEST_F(GameDataServerTest, AFailedRefreshIsAFailureWhileTheCachedDataStays) {
    LogInAs(1);
    FullLoad();
    // The version reached by the good load; the failed refresh must not move it.
    const std::int64_t confirmed = RowVersionTracker::MaxVersionLocal();
    {
        auto lock = backend->State().Lock();
        // Saving the race unchanged still raises the server's version. Without that the next start
        // would find itself up to date and would not send the request that is meant to fail.
        backend->State().Static.Save("race", *backend->State().Static.Find("race", 1));
    }
    Restart();
    LogInAs(1);
    const auto seen = Follow();
    ASSERT_TRUE(Load(DataLoadingSource::FromCache));
    // Placed after the cache phase, so just the server phase meets it. The fault stays until it is
    // cleared, further down.
    backend->Faults().Answer("GET", "/api/staticdata/version/*", 503, R"({"message":"maintenance"})", "application/json", -1);
    EXPECT_FALSE(Load(DataLoadingSource::FromApi));

    // The cached data is announced as loaded before the refresh fails, so listeners see both the
    // data and the error.
    EXPECT_EQ(seen->events, (std::vector<std::string>{"CachedStaticDataLoaded", "StaticDataLoadingStart", "StaticDataLoaded",
                                                      "StaticDataLoadingError"}));
    EXPECT_EQ(GameData::Singleton()->StaticDataStatus(), LoadingStatus::LoadedFromCacheOnly);
    // Had the version moved on, the next load would skip the changes that did not arrive.
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), confirmed);
    EXPECT_FALSE(GameData::StaticGameData().GetAll<Race>().empty()) << "play may go on with the cached data";
    EXPECT_TRUE(game->Log().Contains("Unable to retrieve fresh static data from server."));

    // The next load starts anew and, the server back, brings the data up to date.
    backend->Faults().Clear();
    // No restart in between: the same run recovers from its own failed load.
    ASSERT_TRUE(Load(DataLoadingSource::FromApi));
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), ServerVersion());
}

TEST_F(GameDataServerTest, ACorruptFileIsReloadedAloneFromTheServer) {
    LogInAs(1);
    FullLoad();
    const std::size_t races = GameData::StaticGameData().GetAll<Race>().size();
    // Kept byte for byte to prove that repairing one type leaves another type's file as it was.
    const auto blockFile = vx::TextFile::ReadAllBytes(CacheFile("Block"));
    auto raceFile = vx::TextFile::ReadAllBytes(CacheFile("Race"));
    // Half of the file is cut away, so the JSON ends in the middle and cannot be parsed.
    raceFile.resize(raceFile.size() / 2);
    vx::TextFile::WriteAllBytes(CacheFile("Race"), raceFile);

    Restart();
    LogInAs(1);
    ASSERT_TRUE(Load(DataLoadingSource::FromCache));
    // The += adds to the file name without a separator, so the damaged file is expected as
    // Race.cache.corrupt.
    EXPECT_TRUE(std::filesystem::exists(CacheFile("Race") += ".corrupt"));
    EXPECT_EQ(vx::TextFile::ReadAllBytes(CacheFile("Block")), blockFile);
    // The load succeeds although this type is left empty until the server phase.
    EXPECT_TRUE(GameData::StaticGameData().GetAll<Race>().empty());
    ASSERT_TRUE(Load(DataLoadingSource::FromApi));

    // No static data changed: only the designs and the damaged type are asked for.
    EXPECT_EQ(RequestsUnder("GET", "/api/staticdata/version/"), 0u);
    // The damaged type starts over from version 0, since a request for later changes would bring
    // nothing.
    EXPECT_EQ(Requests("GET", "/api/race/all/version/0"), 1u);
    EXPECT_EQ(RequestsUnder("GET", "/api/block/all/version/"), 0u);
    EXPECT_EQ(GameData::StaticGameData().GetAll<Race>().size(), races);
    EXPECT_EQ(FileJson("Race").size(), races);
    EXPECT_EQ(vx::TextFile::ReadAllBytes(CacheFile("Block")), blockFile);
}

// A file that still reads as JSON but lost records: only changes since the stored row version are
// asked for, so without the digest kept with that version the records would never come back.
TEST_F(GameDataServerTest, AFileThatLostRecordsIsFetchedWholeAgain) {
    LogInAs(1);
    FullLoad();
    const std::size_t races = GameData::StaticGameData().GetAll<Race>().size();
    // One race is removed below, and at least one must be left for the file to hold something.
    ASSERT_GE(races, 2u);
    const auto blockFile = vx::TextFile::ReadAllBytes(CacheFile("Block"));
    nlohmann::json file = FileJson("Race");
    // Removes one whole record, so what remains is still valid JSON and parsing alone cannot
    // notice the loss.
    file.erase(file.begin());
    vx::TextFile::WriteAllText(CacheFile("Race"), file.dump());

    Restart();
    LogInAs(1);
    ASSERT_TRUE(Load(DataLoadingSource::FromCache));
    // Unlike a file that cannot be parsed, this one is used for the time being with one race
    // fewer.
    EXPECT_EQ(GameData::StaticGameData().GetAll<Race>().size(), races - 1) << "what the file holds stays in use meanwhile";
    EXPECT_TRUE(game->Log().Contains("The Race cache file holds what its digest does not say"));
    ASSERT_TRUE(Load(DataLoadingSource::FromApi));
    EXPECT_EQ(RequestsUnder("GET", "/api/staticdata/version/"), 0u);
    EXPECT_EQ(Requests("GET", "/api/race/all/version/0"), 1u);
    EXPECT_EQ(RequestsUnder("GET", "/api/block/all/version/"), 0u);
    EXPECT_EQ(GameData::StaticGameData().GetAll<Race>().size(), races);
    EXPECT_EQ(FileJson("Race").size(), races);
    EXPECT_EQ(vx::TextFile::ReadAllBytes(CacheFile("Block")), blockFile);

    // Repaired: the next start asks for nothing more.
    Restart();
    LogInAs(1);
    FullLoad();
    // The restart cleared the captured requests, so this counts the third start alone. A digest
    // not renewed with the repair would cause another download here.
    EXPECT_EQ(RequestsUnder("GET", "/api/race/all/version/"), 0u);
    EXPECT_FALSE(game->Log().Contains("holds what its digest does not say"));
}

// One entity fetched again: exactly one is registered with the server's copy; none or two fail
// the handler and leave the held entity alone.
TEST_F(GameDataServerTest, AReloadTakesExactlyOneEntity) {
    LogInAs(1);
    FullLoad();
    // Kept as a pointer, so the checks below can tell the same object from an equal copy.
    const auto held = GameData::StaticGameData().Get<Race>(1);
    struct Row {
        const char* name;
        const char* reply;
        const char* message;
    };
    // The second reply does contain ID 1, yet it is refused as well: the number of entities
    // decides, not whether the right one is among them.
    for (const Row& row : {Row{"no entity", "[]", "ReloadFromServer returned 0 'Race' entities for ID 1"},
                           Row{"two entities", R"([{"Id":1,"Name":"One"},{"Id":2,"Name":"Two"}])",
                               "ReloadFromServer returned 2 'Race' entities for ID 1"}}) {
        SCOPED_TRACE(row.name);
        // The scripted reply covers the one request of this pass; the call after the loop gets the
        // server's own answer.
        backend->Faults().Answer("POST", "/api/race/some", 200, row.reply);
        auto callbacks = std::make_shared<Callbacks<>>();
        std::string failure;
        // The text is taken from the exception, so the first argument of the handler is left
        // aside.
        callbacks->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = vx::ExceptionMessage(e); });
        GameData::StaticGameData().ReloadFromServer<Race>(1, callbacks);
        ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        EXPECT_EQ(failure, row.message);
        EXPECT_EQ(GameData::StaticGameData().Get<Race>(1), held);
    }
    auto callbacks = std::make_shared<Callbacks<>>();
    GameData::StaticGameData().ReloadFromServer<Race>(1, callbacks);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    EXPECT_FALSE(callbacks->HasFailed());
    // A different object with the same name shows that the held entity was replaced by a fresh
    // copy and not merely kept.
    EXPECT_NE(GameData::StaticGameData().Get<Race>(1), held);
    EXPECT_EQ(GameData::StaticGameData().Get<Race>(1)->Name(), held->Name());
}

// A save through the server keeps the server's copy, not the entity sent, and hands it over only
// once the map holding it has been serialised: a change made to it afterwards is not written by
// that save.
TEST_F(GameDataServerTest, ASaveKeepsTheServersCopy) {
    LogInAs(3);
    FullLoad();
    const auto block = GameData::StaticGameData().Get<Block>(101);
    // A copy is renamed, because changing the held block directly would alter the cache before the
    // save.
    auto sent = std::make_shared<Block>(*block);
    sent->SetName(std::string("Sturdier Crate"));
    auto callbacks = std::make_shared<Callbacks<std::shared_ptr<Block>>>();
    std::shared_ptr<Block> saved;
    callbacks->AddSuccessWithResultHandler([&](std::shared_ptr<Block> result) {
        saved = result;
        // Changes the handed-over object at the earliest moment possible. If the map were
        // serialised after this call, the file would carry this name.
        result->SetName(std::string("Changed after the save"));
    });
    GameData::StaticGameData().UpdateAsync<Block>(sent, callbacks);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    ASSERT_FALSE(callbacks->HasFailed());
    ASSERT_NE(saved, nullptr);
    // Neither the sent object nor a further copy is kept: the cache holds the very object that the
    // handler received.
    EXPECT_NE(saved, sent);
    EXPECT_GT(saved->RowVersion(), block->RowVersion()) << "the server stamps its copy";
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(101), saved);
    // The file may be written after the handler has run, so its content is polled for.
    ASSERT_TRUE(RunUntil([&] { return FileJson("Block")["101"]["Name"] == "Sturdier Crate"; }));
    // A few more frames give a late second write the chance to show itself before the name is
    // checked again.
    game->RunFrames(5);
    EXPECT_EQ(FileJson("Block")["101"]["Name"], "Sturdier Crate");
    // A set backed by the server has no synchronous save; callers must use the form with a
    // handler.
    EXPECT_THROW(GameData::StaticGameData().Update<Block>(sent), vx::NotSupportedException);
}

// A set allowed to go on with its cached data keeps them through a failed refresh and counts as
// refreshed; the others stop at the failure. The request's failure reaches the handler either way.
TEST_F(GameDataServerTest, AFailedRefreshOfASetAllowedCachedDataOnlyGoesOn) {
    LogInAs(1);
    FullLoad();
    Restart();
    LogInAs(1);
    // This switch is global, so it is turned off again after the loop to keep it from reaching
    // later tests.
    GameData::SetTryToGetFreshDataOnline(true);
    for (const bool allowCachedDataOnly : {true, false}) {
        SCOPED_TRACE(allowCachedDataOnly);
        // A set of its own for each pass, outside the loader, which reads the Block file written
        // by the full load above.
        auto set = std::make_shared<VersionedApiSet<Block>>(true, allowCachedDataOnly);
        auto fromCache = std::make_shared<Callbacks<bool>>();
        // The lambda holds the set by shared pointer, so it stays alive while the routine runs.
        // The bool argument is there to fit the signature and is not used.
        Vexlings::Game::Utils::Coroutines::Async::Start(
            [set](bool, std::shared_ptr<Callbacks<bool>> handler) { return set->LoadFromCache(false, handler); }, false, fromCache);
        ASSERT_TRUE(RunUntil([&] { return fromCache->IsEnded(); }));
        ASSERT_EQ(set->DataStatus(), LoadingStatus::LoadedFromCacheOnly);
        // The number held before the refresh; both passes must end with the same number.
        const std::size_t held = set->GetAllFromCache<Block>(false).size();
        ASSERT_GT(held, 0u);

        // The wildcard matches whatever version the set asks from.
        backend->Faults().Answer("GET", "/api/block/all/version/*", 503, R"({"message":"maintenance"})", "application/json", -1);
        auto online = std::make_shared<Callbacks<bool>>();
        online->AddFailureHandler([](std::string, std::exception_ptr) {});
        Vexlings::Game::Utils::Coroutines::Async::Start(
            [set](bool, std::shared_ptr<Callbacks<bool>> handler) { return set->LoadOnlineData(nullptr, handler); }, false, online);
        ASSERT_TRUE(RunUntil([&] { return online->IsEnded(); }, 2000));
        EXPECT_TRUE(online->HasFailed());
        // The same failed request ends in two states: with true the set counts as FullyLoaded,
        // with false it stays at LoadedFromCacheOnly.
        EXPECT_EQ(set->DataStatus(), allowCachedDataOnly ? LoadingStatus::FullyLoaded : LoadingStatus::LoadedFromCacheOnly);
        EXPECT_EQ(set->GetAllFromCache<Block>(false).size(), held);
        EXPECT_TRUE(game->Log().Contains("Unable to retrieve fresh data from server for Block entities."));
        // The next pass must meet its own fault and not what is left of this one.
        backend->Faults().Clear();
    }
    GameData::SetTryToGetFreshDataOnline(false);
}

// A match played against the online bot: the server's bot record becomes the first built-in bot
// profile, made ready (level near the player's, real colours) before the reply's reader sees it.
TEST_F(GameDataServerTest, TheServersBotBecomesTheFirstBuiltInProfile) {
    using Vexlings::Models::Player;
    using Vexlings::Models::RecentMatch;
    LogInAs(1);
    FullLoad();
    auto callbacks = std::make_shared<Callbacks<std::vector<std::shared_ptr<RecentMatch>>>>();
    std::shared_ptr<Player> opponent;
    callbacks->AddSuccessWithResultHandler([&](std::vector<std::shared_ptr<RecentMatch>> matches) {
        for (const auto& match : matches)
            if (match->Id() == 5010) opponent = match->Opponent();
    });
    GameData::Singleton()->RecentMatches().Get(true, callbacks);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    ASSERT_NE(opponent, nullptr);
    const auto& profiles = Vexlings::GlobalSettings::FakeOpponents();
    // Compared by pointer: the match refers to the profile itself, so what is filled in there is
    // seen through the match too.
    EXPECT_EQ(opponent, profiles[0]);
    EXPECT_TRUE(opponent->IsOnlineBot());
    EXPECT_TRUE(opponent->AreFakeBotDetailsLoaded());
    EXPECT_EQ(opponent->Name(), "PebbleKnight");
    const auto colors = GameData::StaticGameData().Get<Vexlings::Models::ColorSet>(1);
    // The colours must equal those of ColorSet 1 from the static data, which is why the full load
    // comes first.
    EXPECT_EQ(opponent->MainColor, colors->MainColor);
    EXPECT_EQ(opponent->SecondaryColor, colors->SecondaryColor);
    EXPECT_GE(opponent->Level(), 2);
    EXPECT_EQ(GameData::GetOpponent(Player::ONLINE_BOT_ID), nullptr) << "the bot is no cached opponent";
}

TEST_F(GameDataServerTest, MissionsOfTheWrongCountLeaveThePlayersMissionsAlone) {
    LogInAs(1);
    // A copy taken before the call, so a change to the player's own list would show in the
    // comparison at the end.
    const auto before = AuthenticationManager::LoggedInPlayer()->ActiveMissions;
    // Three well-formed missions where four are expected, so it is the count that makes the reply
    // unusable.
    backend->Faults().Answer("GET", "/api/mission/all", 200, R"([{"Id":301},{"Id":302},{"Id":303}])");
    auto callbacks = std::make_shared<Callbacks<bool>>();
    // Empty until the handler runs, which tells a result of false from a handler that was not
    // called.
    std::optional<bool> result;
    callbacks->AddSuccessWithResultHandler([&](bool value) { result = value; });
    GameData::Singleton()->LoadActiveMissions(callbacks);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    // A wrong count is reported as a success with the value false, so callers must look at the
    // value and not just at failure.
    EXPECT_EQ(result, false);
    EXPECT_TRUE(game->Log().Contains("GameData.Singleton.ActiveMissions.Get call to API returned 3 missions instead of 4!"));
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->ActiveMissions, before);
}

} // namespace
