#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/AuthenticationManager.h"
#include "base/io/TextFile.h"
#include "data/Cache.h"
#include "data/GameData.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "data/versioned/RowVersionTracker.h"
#include "engine/core/Application.h"
#include "models/json/Json.h"
#include "models/player/Player.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/data/DataFolderTest.h"
#include "utils/prefs/Prefs.h"

namespace {

using namespace Vexlings::Game::Data;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::PrefLong;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Models::Block;
using Vexlings::Models::Player;
using Vexlings::Models::Race;
using Vexlings::Models::Caching::Cache;
using Vexlings::Models::Extensions::ParseJson;

const char* const kStaticTypes[] = {"Banner", "Block",  "BlockCategory", "ColorSet",     "FortressFull", "Joint", "Material",
                                    "News",   "Projectile", "Race",      "RuleModifier", "Shot",         "Skin",  "Weapon"};

class GameDataTest : public Vexlings::Testing::DataFolderTest {
protected:
    void TearDown() override {
        if (GameData::IsCurrentlyInstanced()) GameData::Destroy();
        Cache::Clear();
        DataFolderTest::TearDown();
    }

    std::filesystem::path CacheFile(const std::string& type) const { return DataPath("DataCache/" + type + ".cache"); }
    void WriteCacheText(const std::string& type, const std::string& json) const {
        std::filesystem::create_directories(CacheFile(type).parent_path());
        vx::TextFile::WriteAllText(CacheFile(type), json);
    }
    void WriteEveryCacheFile() const {
        for (const char* type : kStaticTypes) WriteCacheText(type, "{}");
        WriteCacheText("Block", R"({"101":{"Id":101,"Name":"Weak Crate"}})");
    }

    // Records the loader's events in the order raised.
    void Follow(GameData& data) {
        auto events = std::make_shared<std::vector<std::string>>();
        data.CachedStaticDataLoaded.Add([events] { events->push_back("CachedStaticDataLoaded"); });
        data.StaticDataLoadingStart.Add([events] { events->push_back("StaticDataLoadingStart"); });
        data.StaticDataLoaded.Add([events] { events->push_back("StaticDataLoaded"); });
        _events = events;
    }
    std::vector<std::string> Events() const { return _events ? *_events : std::vector<std::string>(); }

    bool LoadFromCache(GameData& data, bool force = false) {
        auto callbacks = std::make_shared<Callbacks<bool>>();
        data.LoadInitialData(DataLoadingSource::FromCache, force, callbacks);
        EXPECT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        return !callbacks->HasFailed();
    }

    std::shared_ptr<std::vector<std::string>> _events;
};

TEST_F(GameDataTest, AFirstStartFindsNoFileClearsTheStoredCacheAndRemembersTheVersion) {
    Prefs::Set(PrefLong::Data_RowVersion, 1234);
    GameData& data = *GameData::Singleton();
    Follow(data);
    ASSERT_TRUE(LoadFromCache(data));

    EXPECT_EQ(Events(), (std::vector<std::string>{"CachedStaticDataLoaded"}));
    EXPECT_EQ(data.StaticDataStatus(), LoadingStatus::LoadedFromCacheOnly);
    for (const char* type : kStaticTypes)
        EXPECT_TRUE(game->Log().Contains(std::string("Unable to load ") + type + " from cache. Path: ")) << type;
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 0);
    EXPECT_EQ(Prefs::Get(PrefLong::Data_RowVersion, -1), 0);
    EXPECT_EQ(AuthenticationManager::LastRunVersion(), AuthenticationManager::RunningGameVersion());
    ASSERT_TRUE(Cache::IsInitialized());
    EXPECT_EQ(Cache::Manager().Sets().size(), 14u);
    EXPECT_EQ(Cache::Manager().Sets()[4]->EntityType().Name(), "FortressFull");
    EXPECT_NE(data.News(), nullptr);
}

TEST_F(GameDataTest, ASecondStartReadsEveryFileAndKeepsTheRowVersion) {
    WriteEveryCacheFile();
    Prefs::Set(PrefLong::LastRunVersion, AuthenticationManager::RunningGameVersion());
    Prefs::Set(PrefLong::Data_RowVersion, 1234);
    GameData& data = *GameData::Singleton();
    ASSERT_TRUE(LoadFromCache(data));
    EXPECT_FALSE(game->Log().Contains("from cache. Path: "));
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 1234);
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(101)->Name(), "Weak Crate");
    EXPECT_EQ(data.StaticDataStatus(), LoadingStatus::LoadedFromCacheOnly);

    // A second cache load only announces itself: nothing is read again.
    Follow(data);
    std::filesystem::remove_all(DataPath("DataCache"));
    ASSERT_TRUE(LoadFromCache(data));
    EXPECT_EQ(Events(), (std::vector<std::string>{"CachedStaticDataLoaded"}));
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(101)->Name(), "Weak Crate");
}

TEST_F(GameDataTest, ANewGameVersionDropsTheStoredCacheWithoutReadingIt) {
    WriteEveryCacheFile();
    vx::TextFile::WriteAllText(DataPath("DataCache/notes.txt"), "kept");
    Prefs::Set(PrefLong::LastRunVersion, 1);
    Prefs::Set(PrefLong::Data_RowVersion, 1234);
    GameData& data = *GameData::Singleton();
    ASSERT_TRUE(LoadFromCache(data));
    EXPECT_FALSE(game->Log().Contains("from cache. Path: "));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("Block")));
    EXPECT_TRUE(std::filesystem::exists(DataPath("DataCache/notes.txt")));
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(101, false), nullptr);
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 0);
    EXPECT_EQ(AuthenticationManager::LastRunVersion(), AuthenticationManager::RunningGameVersion());
    EXPECT_EQ(data.StaticDataStatus(), LoadingStatus::LoadedFromCacheOnly);
}

TEST_F(GameDataTest, ACorruptFileTouchesNoOtherFileNorTheRowVersion) {
    WriteEveryCacheFile();
    WriteCacheText("Race", R"({"1":{"Id":1,)");
    Prefs::Set(PrefLong::LastRunVersion, AuthenticationManager::RunningGameVersion());
    Prefs::Set(PrefLong::Data_RowVersion, 1234);
    GameData& data = *GameData::Singleton();
    ASSERT_TRUE(LoadFromCache(data));
    EXPECT_TRUE(game->Log().Contains("Unable to load Race from cache: the file is set aside as"));
    EXPECT_TRUE(std::filesystem::exists(CacheFile("Block")));
    EXPECT_TRUE(std::filesystem::exists(DataPath("DataCache/Race.cache.corrupt")));
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 1234);
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(101)->Name(), "Weak Crate");
    EXPECT_TRUE(GameData::StaticGameData().GetAll<Race>().empty());
}

TEST_F(GameDataTest, AServerLoadAskedForDuringTheCacheLoadJoinsIt) {
    GameData& data = *GameData::Singleton();
    Follow(data);
    auto first = data.LoadInitialData(DataLoadingSource::FromCache);
    auto second = data.LoadInitialData(DataLoadingSource::FromApi);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(game->Log().Contains("Data is already loading.."));
    ASSERT_TRUE(RunUntil([&] { return data.StaticDataStatus() == LoadingStatus::LoadedFromCacheOnly; }));
    EXPECT_EQ(Events(), (std::vector<std::string>{"StaticDataLoadingStart", "CachedStaticDataLoaded"}));
    EXPECT_THROW(data.LoadInitialData(static_cast<DataLoadingSource>(7)), vx::NotSupportedException);
}

TEST_F(GameDataTest, ClearingTheStorageDeletesOnlyCacheFiles) {
    WriteEveryCacheFile();
    vx::TextFile::WriteAllText(DataPath("DataCache/Race.cache.corrupt"), "x");
    Prefs::Set(PrefLong::LastRunVersion, AuthenticationManager::RunningGameVersion());
    Prefs::Set(PrefLong::Data_RowVersion, 77);
    GameData& data = *GameData::Singleton();
    ASSERT_TRUE(LoadFromCache(data));
    GameData::ClearStorageCache(false);
    EXPECT_TRUE(Cache::IsInitialized());
    EXPECT_FALSE(std::filesystem::exists(CacheFile("Block")));
    EXPECT_TRUE(std::filesystem::exists(DataPath("DataCache/Race.cache.corrupt")));
    EXPECT_EQ(Prefs::Get(PrefLong::Data_RowVersion, -1), 0);
    GameData::ClearStorageCache(true);
    EXPECT_FALSE(Cache::IsInitialized());
}

TEST_F(GameDataTest, OpponentsAreAskedForOnlyWhileTheLoaderLives) {
    EXPECT_EQ(GameData::GetOpponent(5), nullptr);
    EXPECT_TRUE(game->Log().Contains("Cannot ask for Opponent data: GameData is not currently instanced"));
    GameData::Singleton();
    const auto player = ParseJson<std::shared_ptr<Player>>(R"({"Id":5,"Name":"Five"})");
    EXPECT_EQ(GameData::GetOpponent(5), player);
    EXPECT_EQ(GameData::Singleton()->Opponents().GetFromCacheOnly(5), player);

    // The players of a log-in go with it.
    GameData::Destroy();
    game->RunFrame();
    const auto later = ParseJson<std::shared_ptr<Player>>(R"({"Id":5,"Name":"Again"})");
    EXPECT_NE(later, player);
    EXPECT_EQ(GameData::Singleton()->Opponents().GetFromCacheOnly(5), nullptr);
}

TEST_F(GameDataTest, OnePlayerObjectPerIdWhateverThreadReadsIt) {
    GameData& data = *GameData::Singleton();
    constexpr int kThreads = 16;
    constexpr int kRounds = 40;
    constexpr int kPlayers = 25;
    std::vector<std::map<int, std::set<const Player*>>> seen(kThreads);
    std::atomic<bool> go{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < kThreads; ++t) {
        readers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                // Each thread walks the ids in its own order, as single players and as lists.
                std::string list = "[";
                for (int i = 0; i < kPlayers; ++i) {
                    const int id = 1 + (i * (t + 1) + round) % kPlayers;
                    list += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(id) + R"(,"ExperiencePoints":)" +
                            std::to_string(round) + "}";
                    const auto one = ParseJson<std::shared_ptr<Player>>(R"({"Id":)" + std::to_string(id) + "}");
                    seen[t][id].insert(one.get());
                }
                for (const auto& player : ParseJson<std::vector<std::shared_ptr<Player>>>(list + "]"))
                    seen[t][player->Id()].insert(player.get());
            }
        });
    }
    go = true;
    for (auto& reader : readers) reader.join();

    for (int id = 1; id <= kPlayers; ++id) {
        const auto held = data.Opponents().GetFromCacheOnly(id);
        ASSERT_NE(held, nullptr) << id;
        for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t][id], std::set<const Player*>{held.get()}) << "player " << id;
    }
    EXPECT_EQ(data.Opponents().GetFromCacheOnly().size(), static_cast<std::size_t>(kPlayers));
    game->RunFrames(2);
}

} // namespace
