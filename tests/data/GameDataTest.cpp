/*
 * Drives the GameData singleton through loads of its stored cache and checks what is left behind:
 * the events raised, the log, the files on disk and the row version. What a load does depends on
 * state prepared beforehand, namely the cache files and the stored run and row versions, so the
 * tests write those before they first ask for the singleton's data. GameData and Cache are shared
 * by the whole process, which is why a test that plays several starts destroys and clears both
 * between them. The later tests turn to player objects parsed from JSON, which stay one object per
 * id while the loader lives, even when worker threads parse them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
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
#include "models/news/News.h"
#include "models/player/Player.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/data/DataFolderTest.h"
#include "utils/io/JsonDeserializer.h"
#include "utils/prefs/Prefs.h"

namespace {

using namespace Vexlings::Game::Data;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::PrefLong;
using Vexlings::Game::Utils::Prefs;
using Vexlings::Models::Block;
using Vexlings::Models::News;
using Vexlings::Models::Player;
using Vexlings::Models::Race;
using Vexlings::Models::Caching::Cache;
using Vexlings::Models::Extensions::ParseJson;

// The order matters as well as the count: a test expects 14 sets in the cache and finds
// FortressFull at index 4, as in this list.
const char* const kStaticTypes[] = {"Banner", "Block",  "BlockCategory", "ColorSet",     "FortressFull", "Joint", "Material",
                                    "News",   "Projectile", "Race",      "RuleModifier", "Shot",         "Skin",  "Weapon"};

class GameDataTest : public Vexlings::Testing::DataFolderTest {
protected:
    // Some tests end with the loader already destroyed, so it is destroyed here only if one
    // exists. The shared cache is cleared too, or the entities of one test would still be there
    // for the next.
    void TearDown() override {
        if (GameData::IsCurrentlyInstanced()) GameData::Destroy();
        Cache::Clear();
        DataFolderTest::TearDown();
    }

    std::filesystem::path CacheFile(const std::string& type) const { return DataPath("DataCache/" + type + ".cache"); }
    // The folder is created on demand, because a test that writes no cache file is meant to start
    // without one.
    void WriteCacheText(const std::string& type, const std::string& json) const {
        std::filesystem::create_directories(CacheFile(type).parent_path());
        vx::TextFile::WriteAllText(CacheFile(type), json);
    }
    // An empty JSON object is a readable file that holds no entity, so no type is reported as
    // missing. Block is then written a second time with one entity, id 101, which lets a test tell
    // a cache that was really read from one that was dropped.
    void WriteEveryCacheFile() const {
        for (const char* type : kStaticTypes) WriteCacheText(type, "{}");
        WriteCacheText("Block", R"({"101":{"Id":101,"Name":"Weak Crate"}})");
    }

    // Records the loader's events in the order raised.
    void Follow(GameData& data) {
        // The handlers share ownership of the list, so it lives as long as they do. A further call
        // to Follow starts a new list, and Events() then reports that one alone.
        auto events = std::make_shared<std::vector<std::string>>();
        data.CachedStaticDataLoaded.Add([events] { events->push_back("CachedStaticDataLoaded"); });
        data.StaticDataLoadingStart.Add([events] { events->push_back("StaticDataLoadingStart"); });
        data.StaticDataLoaded.Add([events] { events->push_back("StaticDataLoaded"); });
        _events = events;
    }
    std::vector<std::string> Events() const { return _events ? *_events : std::vector<std::string>(); }

    // Waits for the load to end, then tells whether it succeeded. A load that never ends is
    // recorded as a failed expectation here, so callers need to check only the returned value.
    bool LoadFromCache(GameData& data, bool force = false) {
        auto callbacks = std::make_shared<Callbacks<bool>>();
        data.LoadInitialData(DataLoadingSource::FromCache, force, callbacks);
        EXPECT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        return !callbacks->HasFailed();
    }

    std::shared_ptr<std::vector<std::string>> _events;
};

TEST_F(GameDataTest, AFirstStartFindsNoFileClearsTheStoredCacheAndRemembersTheVersion) {
    // A row version is stored although no cache file exists. The load must bring it back to 0,
    // since the rows it speaks for are not there.
    Prefs::Set(PrefLong::Data_RowVersion, 1234);
    GameData& data = *GameData::Singleton();
    Follow(data);
    ASSERT_TRUE(LoadFromCache(data));

    EXPECT_EQ(Events(), (std::vector<std::string>{"CachedStaticDataLoaded"}));
    EXPECT_EQ(data.StaticDataStatus(), LoadingStatus::LoadedFromCacheOnly);
    // Every type logs its own missing file, so the first one missing does not stop the others from
    // being tried.
    for (const char* type : kStaticTypes)
        EXPECT_TRUE(game->Log().Contains(std::string("Unable to load ") + type + " from cache. Path: ")) << type;
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 0);
    // The default of -1 tells a stored 0 apart from a preference that was never written.
    EXPECT_EQ(Prefs::Get(PrefLong::Data_RowVersion, -1), 0);
    EXPECT_EQ(AuthenticationManager::LastRunVersion(), AuthenticationManager::RunningGameVersion());
    ASSERT_TRUE(Cache::IsInitialized());
    EXPECT_EQ(Cache::Manager().Sets().size(), 14u);
    EXPECT_EQ(Cache::Manager().Sets()[4]->EntityType().Name(), "FortressFull");
    EXPECT_NE(data.News(), nullptr);
}

TEST_F(GameDataTest, ASecondStartReadsEveryFileAndKeepsTheRowVersion) {
    WriteEveryCacheFile();
    // The stored run version must equal the running one, or the load would drop the files instead
    // of reading them.
    Prefs::Set(PrefLong::LastRunVersion, AuthenticationManager::RunningGameVersion());
    Prefs::Set(PrefLong::Data_RowVersion, 1234);
    GameData& data = *GameData::Singleton();
    ASSERT_TRUE(LoadFromCache(data));
    // This is the common tail of the message for a missing file, so one check covers all the
    // types.
    EXPECT_FALSE(game->Log().Contains("from cache. Path: "));
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 1234);
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(101)->Name(), "Weak Crate");
    EXPECT_EQ(data.StaticDataStatus(), LoadingStatus::LoadedFromCacheOnly);

    // A second cache load only announces itself: nothing is read again.
    Follow(data);
    // With the folder gone, a load that read again would log missing files and lose block 101. The
    // block is still found, so the answer came from memory.
    std::filesystem::remove_all(DataPath("DataCache"));
    ASSERT_TRUE(LoadFromCache(data));
    EXPECT_EQ(Events(), (std::vector<std::string>{"CachedStaticDataLoaded"}));
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(101)->Name(), "Weak Crate");
}

TEST_F(GameDataTest, ANewGameVersionDropsTheStoredCacheWithoutReadingIt) {
    WriteEveryCacheFile();
    vx::TextFile::WriteAllText(DataPath("DataCache/notes.txt"), "kept");
    // The files are complete and readable. The stored run version, 1, is what makes the load treat
    // them as belonging to another game version.
    Prefs::Set(PrefLong::LastRunVersion, 1);
    Prefs::Set(PrefLong::Data_RowVersion, 1234);
    GameData& data = *GameData::Singleton();
    ASSERT_TRUE(LoadFromCache(data));
    // The files are gone, yet none is reported as missing: the load did not try to read them after
    // deleting them.
    EXPECT_FALSE(game->Log().Contains("from cache. Path: "));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("Block")));
    // The folder itself is not wiped: a file without the cache extension survives.
    EXPECT_TRUE(std::filesystem::exists(DataPath("DataCache/notes.txt")));
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(101, false), nullptr);
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 0);
    EXPECT_EQ(AuthenticationManager::LastRunVersion(), AuthenticationManager::RunningGameVersion());
    EXPECT_EQ(data.StaticDataStatus(), LoadingStatus::LoadedFromCacheOnly);
}

TEST_F(GameDataTest, ACorruptFileTouchesNoOtherFileNorTheRowVersion) {
    WriteEveryCacheFile();
    // The JSON breaks off after its first field, so the file has text but cannot be parsed. That
    // sets it apart from a missing file, which would clear the whole stored cache.
    WriteCacheText("Race", R"({"1":{"Id":1,)");
    Prefs::Set(PrefLong::LastRunVersion, AuthenticationManager::RunningGameVersion());
    Prefs::Set(PrefLong::Data_RowVersion, 1234);
    GameData& data = *GameData::Singleton();
    ASSERT_TRUE(LoadFromCache(data));
    EXPECT_TRUE(game->Log().Contains("Unable to load from cache. Clearing it. Details: "));
    EXPECT_TRUE(game->Log().Contains("Unable to load Race from cache: the file is set aside as"));
    EXPECT_TRUE(std::filesystem::exists(CacheFile("Block")));
    EXPECT_TRUE(std::filesystem::exists(DataPath("DataCache/Race.cache.corrupt")));
    // The row version stays at 1234 and the other types keep their entities. Only Race ends up
    // empty, and its damaged file remains on disk under a new name.
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 1234);
    EXPECT_EQ(GameData::StaticGameData().Get<Block>(101)->Name(), "Weak Crate");
    EXPECT_TRUE(GameData::StaticGameData().GetAll<Race>().empty());
}

// An empty file (none at all, or its byte-order mark alone) holds no text: it is a missing file,
// which clears the stored cache, not a damaged one set aside.
TEST_F(GameDataTest, AnEmptyFileCountsAsNoFile) {
    // The second content is the two-byte UTF-16 little-endian mark with nothing after it. The
    // trace shows the size, 0 or 2, to tell which pass failed.
    for (const std::vector<std::uint8_t>& content : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0xFF, 0xFE}}) {
        SCOPED_TRACE(content.size());
        WriteEveryCacheFile();
        vx::TextFile::WriteAllBytes(CacheFile("Race"), content);
        Prefs::Set(PrefLong::LastRunVersion, AuthenticationManager::RunningGameVersion());
        Prefs::Set(PrefLong::Data_RowVersion, 1234);
        ASSERT_TRUE(LoadFromCache(*GameData::Singleton()));
        // Exactly one message per pass. This holds in the second pass only because the log is
        // cleared at the end of the first.
        EXPECT_EQ(game->Log().Count("Unable to load Race from cache. Path: "), 1);
        EXPECT_FALSE(game->Log().Contains("Clearing it"));
        EXPECT_FALSE(std::filesystem::exists(DataPath("DataCache/Race.cache.corrupt")));
        EXPECT_FALSE(std::filesystem::exists(CacheFile("Block"))) << "the stored cache is cleared";
        EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 0);
        // Plays a restart, so that the next pass reads the files again. With the loader and the
        // cache still in place, a second load from the cache would only announce itself.
        GameData::Destroy();
        Cache::Clear();
        game->RunFrame();
        game->Log().Clear();
    }
}

TEST_F(GameDataTest, AServerLoadAskedForDuringTheCacheLoadJoinsIt) {
    GameData& data = *GameData::Singleton();
    Follow(data);
    auto first = data.LoadInitialData(DataLoadingSource::FromCache);
    // No frame is run between the two calls, so the first load is still under way when the second
    // is asked for. Both calls return the same handle.
    auto second = data.LoadInitialData(DataLoadingSource::FromApi);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(game->Log().Contains("Data is already loading.."));
    ASSERT_TRUE(RunUntil([&] { return data.StaticDataStatus() == LoadingStatus::LoadedFromCacheOnly; }));
    // The start event comes from the request for server data, since a plain cache load raises only
    // CachedStaticDataLoaded. It is raised although that request merely joins the running load.
    EXPECT_EQ(Events(), (std::vector<std::string>{"StaticDataLoadingStart", "CachedStaticDataLoaded"}));
    // A source outside the enumeration is refused by an exception from the call itself, not
    // through the returned handle.
    EXPECT_THROW(data.LoadInitialData(static_cast<DataLoadingSource>(7)), vx::NotSupportedException);
}

// A special offer's news item whose offer is gone hides itself once: the news file keeps it
// hidden, so the next start neither shows it nor complains about it again.
TEST_F(GameDataTest, AHiddenNewsItemStaysHiddenAtTheNextStart) {
    WriteEveryCacheFile();
    // Replaces the empty News file with two items, of which only 5 should be shown. Item 10007 has
    // no special offer behind it, as the complaint below states.
    WriteCacheText("News", R"({"10007":{"Id":10007,"Name":"Summer pack","Category":2,"PublishingDateUtc":"2024-01-01T00:00:00Z"},)"
                           R"("5":{"Id":5,"Name":"Welcome","Category":16,"PublishingDateUtc":"2024-01-01T00:00:00Z"}})");
    Prefs::Set(PrefLong::LastRunVersion, AuthenticationManager::RunningGameVersion());
    const std::string complaint = "Cannot find special offer associated with this news (10007 - Summer pack)";
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(LoadFromCache(*GameData::Singleton()));
        const auto shown = GameData::StaticGameData().GetRecentNews<News>();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->Id(), 5);
        EXPECT_EQ(GameData::StaticGameData().Get<News>(10007)->Availability(), Vexlings::Models::EntityAvailability::Deprecated);
        // The log is not cleared between the two starts, so a count of 1 in the second pass proves
        // that the complaint was not repeated.
        EXPECT_EQ(game->Log().Count(complaint), 1);
        // The changed news file is not taken to be on disk as soon as the item is hidden, so the
        // test waits for it. Destroying the loader earlier could let the second start read the old
        // file, where 10007 is not hidden yet.
        ASSERT_TRUE(RunUntil([&] {
            const std::string text = vx::TextFile::DecodeText(vx::TextFile::ReadAllBytes(CacheFile("News")));
            return text.find("\"Availability\":1") != std::string::npos;
        }));
        // The next start.
        GameData::Destroy();
        Cache::Clear();
        game->RunFrame();
    }
}

TEST_F(GameDataTest, ClearingTheStorageDeletesOnlyCacheFiles) {
    WriteEveryCacheFile();
    // The name contains ".cache" but does not end with it, which checks that the clearing goes by
    // the end of the name.
    vx::TextFile::WriteAllText(DataPath("DataCache/Race.cache.corrupt"), "x");
    Prefs::Set(PrefLong::LastRunVersion, AuthenticationManager::RunningGameVersion());
    Prefs::Set(PrefLong::Data_RowVersion, 77);
    GameData& data = *GameData::Singleton();
    ASSERT_TRUE(LoadFromCache(data));
    // With false, the files and the stored row version go while the cache in memory stays. With
    // true, the memory is cleared as well.
    GameData::ClearStorageCache(false);
    EXPECT_TRUE(Cache::IsInitialized());
    EXPECT_FALSE(std::filesystem::exists(CacheFile("Block")));
    EXPECT_TRUE(std::filesystem::exists(DataPath("DataCache/Race.cache.corrupt")));
    EXPECT_EQ(Prefs::Get(PrefLong::Data_RowVersion, -1), 0);
    GameData::ClearStorageCache(true);
    EXPECT_FALSE(Cache::IsInitialized());
}

TEST_F(GameDataTest, OpponentsAreAskedForOnlyWhileTheLoaderLives) {
    // Without a loader the call logs the problem and returns null. It does not create the
    // singleton on its own, so the test does that next.
    EXPECT_EQ(GameData::GetOpponent(5), nullptr);
    EXPECT_TRUE(game->Log().Contains("Cannot ask for Opponent data: GameData is not currently instanced"));
    GameData::Singleton();
    const auto player = ParseJson<std::shared_ptr<Player>>(R"({"Id":5,"Name":"Five"})");
    // Parsing alone made the player known to the loader: nothing was added by hand, yet asking for
    // opponent 5 gives the very same object. Comparing shared pointers compares addresses.
    EXPECT_EQ(GameData::GetOpponent(5), player);
    EXPECT_EQ(GameData::Singleton()->Opponents().GetFromCacheOnly(5), player);

    // The players of a log-in go with it.
    GameData::Destroy();
    game->RunFrame();
    // No loader exists at this point, so the parsed player is registered nowhere, and the loader
    // created afterwards knows no player 5. The first player is still held by this test, so its
    // address cannot be reused and the comparison is meaningful.
    const auto later = ParseJson<std::shared_ptr<Player>>(R"({"Id":5,"Name":"Again"})");
    EXPECT_NE(later, player);
    EXPECT_EQ(GameData::Singleton()->Opponents().GetFromCacheOnly(5), nullptr);
}

TEST_F(GameDataTest, OnePlayerObjectPerIdWhateverThreadReadsIt) {
    GameData& data = *GameData::Singleton();
    constexpr int kThreads = 16;
    constexpr int kRounds = 40;
    constexpr int kPlayers = 25;
    // Each thread writes only to its own element, and the vector has its full size before any
    // thread starts, so the records need no lock.
    std::vector<std::map<int, std::set<const Player*>>> seen(kThreads);
    // Holds the threads back until all of them exist, so that they really compete for the same
    // ids.
    std::atomic<bool> go{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < kThreads; ++t) {
        readers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                // Each thread walks the ids in its own order, as single players and as lists.
                std::string list = "[";
                for (int i = 0; i < kPlayers; ++i) {
                    // The ids stay between 1 and 25. In round 0, thread 0 walks 1, 2, 3 and so on,
                    // while thread 1 walks 1, 3, 5. Thread 4 steps by 5 and meets only 1, 6, 11,
                    // 16 and 21, each five times, so its list holds duplicates. The round shifts
                    // the start, so that over the 40 rounds such a thread still meets every id.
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
        // The set must hold one address, that of the player the loader keeps. A second object for
        // the same id, even a short-lived one, would add another address and fail here.
        for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t][id], std::set<const Player*>{held.get()}) << "player " << id;
    }
    EXPECT_EQ(data.Opponents().GetFromCacheOnly().size(), static_cast<std::size_t>(kPlayers));
    game->RunFrames(2);
}

// Copies of a player read on workers while the main thread reads the kept player: only the main
// thread writes it, so each of its reads sees one copy whole, and the reader of a background
// result sees the copies read before it. Built with ThreadSanitizer, it reports no race.
TEST_F(GameDataTest, PlayersReadOnWorkersChangeOnlyOnTheMainThread) {
    // The loader must exist before the first parse, or the player would not be kept and each later
    // parse would give another object.
    GameData::Singleton();
    const auto kept = ParseJson<std::shared_ptr<Player>>(R"({"Id":7,"Name":"P0","ExperiencePoints":0})");
    // Name and experience carry the same number, such as P12 and 12, so a read that mixes two
    // copies shows up as a mismatch.
    const auto copyJson = [](int n) {
        return R"({"Id":7,"Name":"P)" + std::to_string(n) + R"(","ExperiencePoints":)" + std::to_string(n) + "}";
    };
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::atomic<int> running{kThreads};
    std::atomic<int> strangers{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < kThreads; ++t) {
        readers.emplace_back([&, t] {
            // The number names both thread and round: thread 2 in round 300 sends 2300. This works
            // because there are fewer than 1000 rounds.
            for (int round = 1; round <= kRounds; ++round)
                if (ParseJson<std::shared_ptr<Player>>(copyJson(t * 1000 + round)) != kept) ++strangers;
            --running;
        });
    }
    int reads = 0;
    // The second condition makes sure of at least one read, even if the workers finish before this
    // loop begins.
    while (running.load() > 0 || reads == 0) {
        const std::string name = kept->Name().value_or("");
        const int experience = kept->ExperiencePoints;
        ASSERT_EQ(name, "P" + std::to_string(experience)) << "a torn player";
        ++reads;
        // Frames are run only now and then, so copies pile up from the workers between them and
        // many reads fall in that time.
        if (reads % 64 == 0) game->RunFrame();
    }
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(strangers.load(), 0);
    // All workers have ended, so this frame takes in whatever copies were still waiting. Without
    // it the player could still show an earlier round.
    game->RunFrame();
    EXPECT_EQ(kept->Name(), "P" + std::to_string(kept->ExperiencePoints));
    // Which thread comes last is open, but its last copy is 300, 1300, 2300 or 3300, and each
    // leaves 300 when divided by 1000.
    EXPECT_EQ(kept->ExperiencePoints % 1000, kRounds) << "the last copy of one of the readers";

    // A reply read on the thread pool: its reader sees the player already merged.
    auto read = std::make_shared<Assets::Vexlings::Scripts::Utils::JsonDeserializer<std::shared_ptr<Player>>>(copyJson(9999));
    auto callbacks = std::make_shared<Callbacks<std::shared_ptr<Player>>>();
    std::optional<std::string> seenName;
    callbacks->AddSuccessWithResultHandler([&](std::shared_ptr<Player> player) { seenName = player->Name(); });
    read->RunAsync(callbacks);
    ASSERT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
    EXPECT_EQ(seenName, "P9999");
}

} // namespace
