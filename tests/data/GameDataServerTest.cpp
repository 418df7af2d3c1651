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
#include "data/versioned/RowVersionTracker.h"
#include "models/missions/Mission.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/servers/BackendTest.h"
#include "utils/prefs/Prefs.h"

namespace {

using namespace Vexlings::Game::Data;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::PrefLong;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Models::Block;
using Vexlings::Models::Race;
using Vexlings::Models::Caching::Cache;

const char* const kStaticTypes[] = {"Banner", "Block",      "BlockCategory", "ColorSet",     "FortressFull", "Joint", "Material",
                                    "News",   "Projectile", "Race",          "RuleModifier", "Shot",         "Skin",  "Weapon"};

// Everything the loader announced, in order: events, and progress with its text.
struct Announcements {
    std::vector<std::string> events;
    std::vector<std::pair<float, std::string>> progress;
};

class GameDataServerTest : public Vexlings::Testing::BackendTest {
protected:
    void TearDown() override {
        Cache::Clear();
        BackendTest::TearDown();
    }

    std::filesystem::path CacheFile(const std::string& type) const { return dir / "data" / "DataCache" / (type + ".cache"); }

    // The seed player's log-in as the game makes it: tokens, then the profile.
    void LogInAs(std::size_t account) {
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
        game.reset();
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        backend->Captured().Clear();
    }
    std::shared_ptr<Announcements> Follow() {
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
        EXPECT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }, 2000));
        return !callbacks->HasFailed();
    }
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
        for (const auto& request : backend->Captured().Requests())
            if (request.Method == method && request.Path.rfind(prefix, 0) == 0) ++count;
        return count;
    }
    std::int64_t ServerVersion() {
        auto lock = backend->State().Lock();
        return backend->State().Static.Version();
    }
    nlohmann::json FileJson(const std::string& type) const {
        const auto bytes = vx::TextFile::ReadAllBytes(CacheFile(type));
        EXPECT_TRUE(bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) << type << " is UTF-16 with its mark";
        return nlohmann::json::parse(vx::TextFile::DecodeText(bytes));
    }
};

TEST_F(GameDataServerTest, AFirstStartLoadsEveryTypeByVersionAndWritesItsFile) {
    LogInAs(1);
    const auto seen = Follow();
    FullLoad();

    EXPECT_EQ(seen->events, (std::vector<std::string>{"CachedStaticDataLoaded", "StaticDataLoadingStart", "StaticDataLoaded"}));
    EXPECT_EQ(Requests("GET", "/api/staticdata/version/0"), 1u);
    // The two types without a list of the reply fetch their own changes.
    EXPECT_EQ(Requests("GET", "/api/news/all/version/0"), 1u);
    EXPECT_EQ(Requests("GET", "/api/fortressfull/all/version/0"), 1u);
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
    EXPECT_EQ(FileJson("Block").size(), blocks.size());
    EXPECT_FALSE(blocks.empty());
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), ServerVersion());
    EXPECT_EQ(Prefs::Get(PrefLong::Data_RowVersion, -1), ServerVersion());
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->ActiveMissions.size(), 4u);

    // Progress: the log-in first, then what each step did, never going back, never reaching 1.
    ASSERT_FALSE(seen->progress.empty());
    EXPECT_EQ(seen->progress.front(), (std::pair<float, std::string>{0.4f, "Veteran logged in"}));
    std::vector<std::string> texts;
    for (const auto& [value, text] : seen->progress) texts.push_back(text);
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
    EXPECT_EQ(GameData::Singleton()->StaticDataStatus(), LoadingStatus::LoadedFromCacheOnly);
    EXPECT_EQ(GameData::StaticGameData().GetAll<Block>().size(), blocks);
    EXPECT_FALSE(game->Log().Contains("from cache. Path: "));
    ASSERT_TRUE(Load(DataLoadingSource::FromApi));

    EXPECT_EQ(RequestsUnder("GET", "/api/staticdata/version/"), 0u);
    EXPECT_EQ(RequestsUnder("GET", "/api/news/all/version/"), 0u);
    EXPECT_EQ(Requests("GET", "/api/fortressfull/all/version/" + std::to_string(ServerVersion())), 1u);
    EXPECT_EQ(GameData::Singleton()->StaticDataStatus(), LoadingStatus::FullyLoaded);
    // Up to date: the data is announced twice, before and after the fortress designs.
    EXPECT_EQ(seen->events, (std::vector<std::string>{"CachedStaticDataLoaded", "StaticDataLoadingStart", "StaticDataLoaded",
                                                      "StaticDataLoaded"}));
    std::vector<std::string> texts;
    for (const auto& [value, text] : seen->progress) texts.push_back(text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Data already up to date"), texts.end());
    EXPECT_EQ(texts.back(), "Fortress data updated");
}

TEST_F(GameDataServerTest, AServerDeltaMergesChangesAndAppliesDeletions) {
    LogInAs(1);
    FullLoad();
    const std::int64_t before = ServerVersion();
    const auto blocks = GameData::StaticGameData().GetAll<Block>();
    ASSERT_GE(blocks.size(), 2u);
    const int changedId = blocks[0]->Id();
    const int deletedId = blocks[1]->Id();
    {
        auto lock = backend->State().Lock();
        auto changed = *backend->State().Static.Find("block", changedId);
        changed["name"] = "Renamed Crate";
        backend->State().Static.Save("block", changed);
        auto deleted = *backend->State().Static.Find("block", deletedId);
        deleted["availability"] = 2;
        backend->State().Static.Save("block", deleted);
    }

    Restart();
    LogInAs(1);
    ASSERT_TRUE(Load(DataLoadingSource::FromCache));
    ASSERT_TRUE(Load(DataLoadingSource::FromApi));
    EXPECT_EQ(Requests("GET", "/api/staticdata/version/" + std::to_string(before)), 1u);
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(changedId)->Name(), "Renamed Crate");
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(deletedId, false), nullptr);
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), ServerVersion());
    const nlohmann::json file = FileJson("Block");
    EXPECT_EQ(file[std::to_string(changedId)]["Name"], "Renamed Crate");
    EXPECT_FALSE(file.contains(std::to_string(deletedId)));
}

TEST_F(GameDataServerTest, AFailedRefreshIsAFailureWhileTheCachedDataStays) {
    LogInAs(1);
    FullLoad();
    const std::int64_t confirmed = RowVersionTracker::MaxVersionLocal();
    {
        auto lock = backend->State().Lock();
        backend->State().Static.Save("race", *backend->State().Static.Find("race", 1));
    }
    Restart();
    LogInAs(1);
    const auto seen = Follow();
    ASSERT_TRUE(Load(DataLoadingSource::FromCache));
    backend->Faults().Answer("GET", "/api/staticdata/version/*", 503, R"({"message":"maintenance"})", "application/json", -1);
    EXPECT_FALSE(Load(DataLoadingSource::FromApi));

    EXPECT_EQ(seen->events, (std::vector<std::string>{"CachedStaticDataLoaded", "StaticDataLoadingStart", "StaticDataLoaded",
                                                      "StaticDataLoadingError"}));
    EXPECT_EQ(GameData::Singleton()->StaticDataStatus(), LoadingStatus::LoadedFromCacheOnly);
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), confirmed);
    EXPECT_FALSE(GameData::StaticGameData().GetAll<Race>().empty()) << "play may go on with the cached data";
    EXPECT_TRUE(game->Log().Contains("Unable to retrieve fresh static data from server."));

    // The next load starts anew and, the server back, brings the data up to date.
    backend->Faults().Clear();
    ASSERT_TRUE(Load(DataLoadingSource::FromApi));
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), ServerVersion());
}

TEST_F(GameDataServerTest, ACorruptFileIsReloadedAloneFromTheServer) {
    LogInAs(1);
    FullLoad();
    const std::size_t races = GameData::StaticGameData().GetAll<Race>().size();
    const auto blockFile = vx::TextFile::ReadAllBytes(CacheFile("Block"));
    auto raceFile = vx::TextFile::ReadAllBytes(CacheFile("Race"));
    raceFile.resize(raceFile.size() / 2);
    vx::TextFile::WriteAllBytes(CacheFile("Race"), raceFile);

    Restart();
    LogInAs(1);
    ASSERT_TRUE(Load(DataLoadingSource::FromCache));
    EXPECT_TRUE(std::filesystem::exists(CacheFile("Race") += ".corrupt"));
    EXPECT_EQ(vx::TextFile::ReadAllBytes(CacheFile("Block")), blockFile);
    EXPECT_TRUE(GameData::StaticGameData().GetAll<Race>().empty());
    ASSERT_TRUE(Load(DataLoadingSource::FromApi));

    // No static data changed: only the designs and the damaged type are asked for.
    EXPECT_EQ(RequestsUnder("GET", "/api/staticdata/version/"), 0u);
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
    ASSERT_GE(races, 2u);
    const auto blockFile = vx::TextFile::ReadAllBytes(CacheFile("Block"));
    nlohmann::json file = FileJson("Race");
    file.erase(file.begin());
    vx::TextFile::WriteAllText(CacheFile("Race"), file.dump());

    Restart();
    LogInAs(1);
    ASSERT_TRUE(Load(DataLoadingSource::FromCache));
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
    EXPECT_EQ(RequestsUnder("GET", "/api/race/all/version/"), 0u);
    EXPECT_FALSE(game->Log().Contains("holds what its digest does not say"));
}

TEST_F(GameDataServerTest, MissionsOfTheWrongCountLeaveThePlayersMissionsAlone) {
    LogInAs(1);
    const auto before = AuthenticationManager::LoggedInPlayer()->ActiveMissions;
    backend->Faults().Answer("GET", "/api/mission/all", 200, R"([{"Id":301},{"Id":302},{"Id":303}])");
    auto callbacks = std::make_shared<Callbacks<bool>>();
    std::optional<bool> result;
    callbacks->AddSuccessWithResultHandler([&](bool value) { result = value; });
    GameData::Singleton()->LoadActiveMissions(callbacks);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    EXPECT_EQ(result, false);
    EXPECT_TRUE(game->Log().Contains("GameData.Singleton.ActiveMissions.Get call to API returned 3 missions instead of 4!"));
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->ActiveMissions, before);
}

} // namespace
