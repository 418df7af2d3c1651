/*
 * Exercises sets that hold entities by id, load them from one cache file per type and merge in
 * fresh data handed over by the test. Loads run as routines, so the fixture starts them with
 * callbacks and plays frames until those have ended. Saves after a single registration or removal
 * have nobody waiting for them, so the tests poll the file on disk. Results, status, events, log
 * and file are compared with one another, because a load can answer false and still have changed
 * the status. The cache registry and the row version tracker are static, so tests that use them
 * must not rely on a fresh start.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "base/io/TextFile.h"
#include "data/Cache.h"
#include "runtime/exceptions/EntitiesNotFoundException.h"
#include "data/GameData.h"
#include "data/versioned/RowVersionTracker.h"
#include "data/versioned/UpdateableVersionedApiSet.h"
#include "data/versioned/VersionedApiSet.h"
#include "engine/core/Application.h"
#include "engine/core/ThreadPool.h"
#include "models/json/Json.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/StaticDataCollections.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Async.h"
#include "tests/support/data/DataFolderTest.h"
#include "utils/prefs/Prefs.h"

namespace {

namespace co = Vexlings::Game::Utils::Coroutines;
using namespace Vexlings::Game::Data;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Models::Block;
using Vexlings::Models::EntityAvailability;
using Vexlings::Models::Race;
using Vexlings::Models::StaticDataCollections;
using Vexlings::Models::Caching::Cache;
using Vexlings::Models::Caching::EntitiesNotFoundException;
using Vexlings::Models::Caching::ICachedSet;
using Vexlings::Models::Extensions::ToJson;

// The name follows from the id, so MakeBlock(2) is "Block 2". The clash test relies on this to
// tell the held entity from a newcomer with the same id.
std::shared_ptr<Block> MakeBlock(int id, std::int64_t rowVersion = 1,
                                 EntityAvailability availability = EntityAvailability::Available) {
    auto block = std::make_shared<Block>();
    block->SetId(id);
    block->SetName("Block " + std::to_string(id));
    block->SetRowVersion(rowVersion);
    block->SetAvailability(availability);
    return block;
}

// Keeps order and duplicates, so comparing the result checks the sequence in which a set answers
// and not just which ids it holds.
std::vector<int> IdsOf(const std::vector<std::shared_ptr<Block>>& blocks) {
    std::vector<int> ids;
    for (const auto& block : blocks) ids.push_back(block->Id());
    return ids;
}

class VersionedApiSetTest : public Vexlings::Testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        GameData::SetTryToGetFreshDataOnline(false);
    }
    void TearDown() override {
        // The registry outlives a test, and the lookup test fills it. It is emptied while the base
        // fixture is still up, so the next test does not meet sets from this one.
        Cache::Clear();
        DataFolderTest::TearDown();
    }

    std::filesystem::path CacheFile(const std::string& type) const { return DataPath("DataCache/" + type + ".cache"); }

    void WriteCacheText(const std::string& type, const std::string& json) const {
        // The folder may not exist before the first write. When it already exists,
        // create_directories leaves it alone, so tests can call this several times.
        std::filesystem::create_directories(CacheFile(type).parent_path());
        vx::TextFile::WriteAllText(CacheFile(type), json);
    }

    // The set's routine run to its end; its result, with a failure turned into a test failure.
    template <class F>
    bool Run(F&& start) {
        auto callbacks = std::make_shared<Callbacks<bool>>();
        // Only the success handler changes this, so a routine that fails or does not end also
        // returns false. The two expectations below tell those cases from a routine that really
        // answered false.
        bool result = false;
        bool failed = false;
        callbacks->AddSuccessWithResultHandler([&](bool value) { result = value; });
        callbacks->AddFailureHandler([&](std::string, std::exception_ptr) { failed = true; });
        co::Async::Start(std::forward<F>(start), false, callbacks);
        // Frames have to be played for the routine to advance. The wait is on the end of the
        // callbacks, not on success, so a failing routine finishes the wait as well and is
        // reported by the next line.
        EXPECT_TRUE(RunUntil([&] { return callbacks->IsEnded(); }));
        EXPECT_FALSE(failed);
        return result;
    }
    // The lambda holds the set by value, so the set stays alive for as long as the routine's
    // starter does. Its first argument is not used.
    bool LoadFromCache(const std::shared_ptr<VersionedApiSetBase>& set, bool force = false) {
        return Run([set, force](bool, std::shared_ptr<Callbacks<bool>> cb) { return set->LoadFromCache(force, cb); });
    }
    bool LoadOnline(const std::shared_ptr<VersionedApiSetBase>& set, std::shared_ptr<StaticDataCollections> fresh) {
        return Run([set, fresh](bool, std::shared_ptr<Callbacks<bool>> cb) { return set->LoadOnlineData(fresh, cb); });
    }
    // The file's JSON, checked to be UTF-16LE text with its byte-order mark.
    nlohmann::json FileJson(const std::string& type) const {
        const auto bytes = vx::TextFile::ReadAllBytes(CacheFile(type));
        EXPECT_GE(bytes.size(), 2u);
        // FF FE is the byte-order mark U+FEFF with its low byte first. It is checked on the raw
        // bytes because the decoded text would no longer prove how the file was encoded.
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xFE);
        return nlohmann::json::parse(vx::TextFile::DecodeText(bytes));
    }
};

// A missing file is an ordinary outcome, not a failure: Run would report a failure callback, yet
// here the routine ends with false. The event fires all the same, so a listener waiting for the
// load to finish is not left hanging.
TEST_F(VersionedApiSetTest, AMissingFileLeavesTheSetEmptyAndNotLoaded) {
    auto set = std::make_shared<VersionedApiSet<Block>>();
    int loadedEvents = 0;
    set->DataLoaded.Add([&](IPreloadedCachedSet*) { ++loadedEvents; });

    EXPECT_FALSE(LoadFromCache(set));
    EXPECT_EQ(set->DataStatus(), LoadingStatus::NotLoaded);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_TRUE(game->Log().Contains("Unable to load Block from cache. Path: " + CacheFile("Block").string()));
    EXPECT_EQ(set->CachePath(), CacheFile("Block").string());
    // With false, an empty set answers with an empty list. With true, the same question throws, as
    // the lookup test shows after clearing.
    EXPECT_TRUE(set->GetAllFromCache<Block>(false).empty());
}

TEST_F(VersionedApiSetTest, AFileLoadsItsEntitiesOnceUnlessForced) {
    // Entity 5 carries nothing but its id, so fields absent from the file must not stop an entity
    // from loading.
    WriteCacheText("Block", R"({"3":{"Id":3,"Name":"Three","RowVersion":7},"5":{"Id":5}})");
    auto set = std::make_shared<VersionedApiSet<Block>>();
    int loadedEvents = 0;
    set->DataLoaded.Add([&](IPreloadedCachedSet*) { ++loadedEvents; });

    EXPECT_TRUE(LoadFromCache(set));
    EXPECT_EQ(set->DataStatus(), LoadingStatus::LoadedFromCacheOnly);
    EXPECT_EQ(IdsOf(set->GetAllFromCache<Block>(false)), (std::vector<int>{3, 5}));
    EXPECT_EQ(set->GetFromCache<Block>(3, true)->RowVersion(), 7);

    // Read again without force: only the answer, no read, no event.
    std::filesystem::remove(CacheFile("Block"));
    EXPECT_TRUE(LoadFromCache(set));
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(IdsOf(set->GetAllFromCache<Block>(false)), (std::vector<int>{3, 5}));
}

// Traces one merge. The set holds 3 and 5, and the fresh list brings 3 (replaced), 9 and 5 (both
// deleted) and 6 (new), which leaves 3 and 6. Availability alone decides between keeping and
// removing: a deprecated entity stays and only a deleted one goes.
TEST_F(VersionedApiSetTest, MergesTakeTheServersCopyAndApplyDeletionsThenWriteTheWholeMap) {
    WriteCacheText("Block", R"({"3":{"Id":3,"RowVersion":7},"5":{"Id":5,"RowVersion":8}})");
    auto set = std::make_shared<VersionedApiSet<Block>>();
    ASSERT_TRUE(LoadFromCache(set));
    std::vector<std::pair<int, bool>> obtained;
    std::vector<std::pair<int, bool>> deleted;
    // The flag passed with both events tells whether the id was held before the merge, so 3
    // arrives with true and 6 with false. For deletions, 5 has true and 9 has false.
    set->NewEntityObtained.Add([&](std::shared_ptr<Block> block, bool previous) { obtained.emplace_back(block->Id(), previous); });
    set->EntityDeleted.Add([&](std::shared_ptr<Block> block, bool previous) { deleted.emplace_back(block->Id(), previous); });

    auto fresh = std::make_shared<StaticDataCollections>(10);
    fresh->Blocks = std::vector<std::shared_ptr<Block>>{
        MakeBlock(3, 2),                                // lower version than held: replaces it all the same
        MakeBlock(9, 11, EntityAvailability::Deleted),  // not held: event only
        MakeBlock(5, 12, EntityAvailability::Deleted),  // held: removed
        MakeBlock(6, 12, EntityAvailability::Deprecated),
    };
    EXPECT_TRUE(LoadOnline(set, fresh));
    EXPECT_EQ(obtained, (std::vector<std::pair<int, bool>>{{3, true}, {6, false}}));
    EXPECT_EQ(deleted, (std::vector<std::pair<int, bool>>{{9, false}, {5, true}}));
    EXPECT_EQ(set->DataStatus(), LoadingStatus::FullyLoaded);
    EXPECT_EQ(IdsOf(set->GetAllFromCache<Block>(false)), (std::vector<int>{3, 6}));
    EXPECT_EQ(set->GetFromCache<Block>(3, true)->RowVersion(), 2);

    // No frame is played between the merge and this read, so an online load must have written its
    // file before its callbacks end. Saves after RegisterNewEntity give no such promise.
    const nlohmann::json written = FileJson("Block");
    ASSERT_TRUE(written.is_object());
    EXPECT_EQ(written.size(), 2u);
    // The file is one JSON object whose keys are the ids as strings, the same shape that
    // WriteCacheText supplies to the loading tests.
    EXPECT_EQ(written["3"]["Id"], 3);
    EXPECT_EQ(written["6"]["Availability"], 1);

    // What was written reads back whole in a new set.
    auto reread = std::make_shared<VersionedApiSet<Block>>();
    EXPECT_TRUE(LoadFromCache(reread));
    EXPECT_EQ(IdsOf(reread->GetAllFromCache<Block>(false)), (std::vector<int>{3, 6}));
}

TEST_F(VersionedApiSetTest, AnEmptyRefreshWritesNoFileButASetWithoutFileWritesOne) {
    WriteCacheText("Block", R"({"3":{"Id":3}})");
    auto loaded = std::make_shared<VersionedApiSet<Block>>();
    ASSERT_TRUE(LoadFromCache(loaded));
    // Taken after the load and before the refresh, so any write by the refresh would show as a
    // newer time.
    const auto before = std::filesystem::last_write_time(CacheFile("Block"));
    int loadedEvents = 0;
    loaded->DataLoaded.Add([&](IPreloadedCachedSet*) { ++loadedEvents; });
    auto empty = std::make_shared<StaticDataCollections>(10);
    empty->Blocks = std::vector<std::shared_ptr<Block>>{};
    EXPECT_TRUE(LoadOnline(loaded, empty));
    EXPECT_EQ(loaded->DataStatus(), LoadingStatus::FullyLoaded);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(std::filesystem::last_write_time(CacheFile("Block")), before);
    // The text is compared too, because a rewrite within one tick of the file system's clock could
    // leave the time unchanged.
    EXPECT_EQ(vx::TextFile::DecodeText(vx::TextFile::ReadAllBytes(CacheFile("Block"))), R"({"3":{"Id":3}})");

    // A type without entities still gets its file, so that the next start finds every file.
    auto races = std::make_shared<VersionedApiSet<Race>>();
    EXPECT_FALSE(LoadFromCache(races));
    // The result and the status answer different questions. False says that the set ended up
    // without entities, while LoadedFromCacheOnly below says that a file was found and read, even
    // though it held an empty object.
    EXPECT_FALSE(LoadOnline(races, empty));
    EXPECT_EQ(FileJson("Race"), nlohmann::json::object());
    auto again = std::make_shared<VersionedApiSet<Race>>();
    EXPECT_FALSE(LoadFromCache(again));
    EXPECT_EQ(again->DataStatus(), LoadingStatus::LoadedFromCacheOnly);
}

TEST_F(VersionedApiSetTest, ABatchWritesOnceWhenItClosesAndAClashKeepsTheHeldEntity) {
    auto set = std::make_shared<VersionedApiSet<Block>>();
    {
        // The batch has to be a named local: an unnamed one would be destroyed at the end of this
        // statement and would hold back nothing. The closing brace of this block is what releases
        // the save.
        const auto batch = set->BatchMultipleSavings();
        for (int id : {1, 2, 3}) set->RegisterNewEntity(MakeBlock(id), false);
        // Frames and an idle thread pool give a save every chance to happen, so the missing file
        // shows that the batch holds it back and not that it was merely slow.
        game->RunFrames(5);
        Engine::ThreadPool::Shared().WaitIdle();
        EXPECT_FALSE(std::filesystem::exists(CacheFile("Block")));
    }
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(CacheFile("Block")); }));
    game->RunFrames(3);
    EXPECT_EQ(FileJson("Block").size(), 3u);

    auto clash = MakeBlock(2);
    clash->SetName("Other");
    // A clash without a batch does not throw. It is logged, and the entity already held keeps its
    // place, which the name "Block 2" proves.
    set->RegisterNewEntity(clash, false);
    EXPECT_TRUE(game->Log().Contains("Unable to register new Block entity: another one with same Id (2) already exists"));
    EXPECT_EQ(set->GetFromCache<Block>(2, true)->Name(), "Block 2");
    set->RemoveEntity(3);
    EXPECT_TRUE(RunUntil([&] { return FileJson("Block").size() == 2u; }, 20));
    // The type is spelled out because it cannot be deduced from nullptr. Unlike a clash, a null
    // entity is refused with an exception.
    EXPECT_THROW(set->RegisterNewEntity<Block>(nullptr, true), vx::ArgumentNullException);
}

// Nobody waits for a save, so a save that fails has nobody to tell but the default error display;
// the next save writes the whole map again.
TEST_F(VersionedApiSetTest, AFailedSaveIsShownAndTheNextSaveWritesEverything) {
    // A folder with the file's name makes the write fail on any platform without touching
    // permissions.
    std::filesystem::create_directories(CacheFile("Block")); // a folder where the file should be
    auto set = std::make_shared<VersionedApiSet<Block>>();
    set->RegisterNewEntity(MakeBlock(1), false);
    ASSERT_TRUE(RunUntil([&] { return !shownErrors.empty(); }));
    EXPECT_EQ(shownErrors.size(), 1u);
    EXPECT_TRUE(game->Log().Contains("Callback failed with no error handlers defined"));

    // This removes the folder only because it is empty. It has to go before the next registration,
    // which triggers the save that is expected to succeed.
    std::filesystem::remove(CacheFile("Block"));
    set->RegisterNewEntity(MakeBlock(2), false);
    // The file type is tested first, so FileJson is not called while there is nothing to read.
    // Size 2 shows that block 1, whose own save failed, was still held in memory and went out with
    // block 2.
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::is_regular_file(CacheFile("Block")) && FileJson("Block").size() == 2u; }));
    EXPECT_EQ(shownErrors.size(), 1u);
}

TEST_F(VersionedApiSetTest, ACorruptFileIsSetAsideAloneAndTheSetAsksForEverything) {
    // The text breaks off inside entity 5. Although entity 3 is complete, nothing of the file is
    // used: the load answers false and the set stays NotLoaded.
    WriteCacheText("Block", R"({"3":{"Id":3},"5":{"Id")");
    WriteCacheText("Race", R"({"1":{"Id":1}})");
    // Neighbours of the corrupt file, one inside the cache folder and one outside it, show that
    // setting a file aside touches that file alone.
    vx::TextFile::WriteAllText(DataPath("settings.conf"), "Unrelated = 1\n");
    auto blocks = std::make_shared<VersionedApiSet<Block>>();
    auto races = std::make_shared<VersionedApiSet<Race>>();

    EXPECT_FALSE(LoadFromCache(blocks));
    EXPECT_TRUE(LoadFromCache(races));
    EXPECT_EQ(blocks->DataStatus(), LoadingStatus::NotLoaded);
    EXPECT_TRUE(blocks->NeedsFullReload());
    EXPECT_FALSE(races->NeedsFullReload());
    EXPECT_TRUE(game->Log().Contains("Unable to load Block from cache: the file is set aside as"));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("Block")));
    // The renamed file keeps its text exactly, so the damaged content can still be examined.
    EXPECT_EQ(vx::TextFile::DecodeText(vx::TextFile::ReadAllBytes(DataPath("DataCache/Block.cache.corrupt"))),
              R"({"3":{"Id":3},"5":{"Id")");
    EXPECT_TRUE(std::filesystem::exists(CacheFile("Race")));
    EXPECT_TRUE(std::filesystem::exists(DataPath("settings.conf")));

    // An empty file holds no text: it is a missing file, not one to set aside.
    WriteCacheText("Race", "");
    auto empty = std::make_shared<VersionedApiSet<Race>>();
    EXPECT_FALSE(LoadFromCache(empty));
    EXPECT_FALSE(empty->NeedsFullReload());
    EXPECT_TRUE(game->Log().Contains("Unable to load Race from cache. Path: "));
    EXPECT_FALSE(std::filesystem::exists(DataPath("DataCache/Race.cache.corrupt")));
}

TEST_F(VersionedApiSetTest, LookupsFollowTheRegistryRules) {
    auto set = std::make_shared<VersionedApiSet<Block>>();
    set->RegisterNewEntity(MakeBlock(4), false);
    set->RegisterNewEntity(MakeBlock(2), false);
    // The answer follows the request, not the stored order, and a repeated id is answered each
    // time. With false in the next call, the unknown id 7 is skipped without leaving a null in the
    // list.
    EXPECT_EQ(IdsOf(set->GetFromCache<Block>({4, 2, 4}, true)), (std::vector<int>{4, 2, 4}));
    EXPECT_EQ(IdsOf(set->GetFromCache<Block>({4, 7}, false)), (std::vector<int>{4}));
    try {
        set->GetFromCache<Block>(7, true);
        // Needed because a call that does not throw would otherwise let the test pass. The try
        // block is used instead of EXPECT_THROW so that the message can be compared.
        ADD_FAILURE() << "no failure for a missing id";
    } catch (const EntitiesNotFoundException& e) {
        EXPECT_EQ(e.Message(), "Unable to find entities of type 'Block' with the following IDs: 7.");
    }
    EXPECT_EQ(set->GetFromCache<Block>(7, false), nullptr);
    // A set may be asked for a base type of its entities and then answers with all of them. An
    // unrelated type is refused, even though an empty list would have been a possible answer.
    EXPECT_EQ(set->GetAllFromCache<Vexlings::Models::VexlingsEntity>(false).size(), 2u);
    try {
        set->GetAllFromCache<Race>(false);
        ADD_FAILURE() << "a block set answered for races";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "You cannot ask for entities of type 'Vexlings.Models.Race' to a Set of type 'Block'.");
    }
    set->ClearCache();
    EXPECT_EQ(set->DataStatus(), LoadingStatus::NotLoaded);
    EXPECT_THROW(set->GetAllFromCache<Block>(true), EntitiesNotFoundException);

    auto updateable = std::make_shared<UpdateableVersionedApiSet<Block>>();
    // Registers one updateable and one plain set, so the two updates below fail for different
    // reasons: the block set supports updates but not synchronous ones, and the race set is not
    // updateable.
    Cache::Initialize({}, {updateable, std::make_shared<VersionedApiSet<Race>>()}, true);
    try {
        Cache::Manager().Update(MakeBlock(1));
        ADD_FAILURE() << "a synchronous update passed";
    } catch (const vx::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "Syncronous update is not supported when dealing with API. Use UpdateAsync instead.");
    }
    EXPECT_THROW(Cache::Manager().Update(std::make_shared<Race>()), vx::InvalidOperationException);
}

TEST_F(VersionedApiSetTest, TheRowVersionIsConfirmedOnlyWhenAskedAndStored) {
    // The tracker is static and earlier loads may have fed it, so the test starts by bringing it
    // to zero.
    RowVersionTracker::ResetRowVersion();
    RowVersionTracker::Check(40);
    RowVersionTracker::Check(12);
    // Versions that were checked are only remembered. The local version moves on the switch, and
    // then to the highest one seen: after 40 and 12 it becomes 40, not the last value.
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 0);
    RowVersionTracker::SwitchToNewestRowVersion();
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 40);
    EXPECT_EQ(Vexlings::Game::Utils::Prefs::Get(Vexlings::Game::Utils::PrefLong::Data_RowVersion, -1), 40);
    RowVersionTracker::ResetRowVersion();
    EXPECT_EQ(RowVersionTracker::MaxVersionLocal(), 0);
    // The fallback of -1 tells a stored zero from a missing entry, so this proves that the reset
    // writes 0 and does not just remove the key.
    EXPECT_EQ(Vexlings::Game::Utils::Prefs::Get(Vexlings::Game::Utils::PrefLong::Data_RowVersion, -1), 0);
}

} // namespace
