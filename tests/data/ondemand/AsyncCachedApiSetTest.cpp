/*
 * Checks the sets that fetch entities from the server on demand and keep them, against a test
 * backend that records its requests and can be told to give a chosen answer. Each load goes
 * through Run, which waits for it to end and hands back its result or its failure. The request
 * counts then tell whether the answer came from the server or from the cache, and reading the
 * cache alone shows what was kept. Player sets are asked by id, mission sets mostly as a whole,
 * where a flag for being fully loaded decides if the server is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "runtime/exceptions/EntitiesNotFoundException.h"
#include "data/GameData.h"
#include "data/ondemand/ApiDataRetrievalException.h"
#include "data/ondemand/AsyncCachedApiSet.h"
#include "models/match/PendingMatch.h"
#include "models/missions/Mission.h"
#include "models/news/News.h"
#include "models/player/Player.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/BackendTest.h"

namespace {

using namespace Vexlings::Game::Data;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Models::Mission;
using Vexlings::Models::Player;
using Vexlings::Models::Caching::EntitiesNotFoundException;
using PlayerRef = std::shared_ptr<Player>;
using Players = std::vector<PlayerRef>;

// The outcome of one load: its result or its failure.
template <class T>
struct Outcome {
    // Set only on success, so a null entity or an empty list still counts as a result and is not
    // mistaken for a failure.
    std::optional<T> result;
    std::exception_ptr failure;
    bool ended = false;
};

class AsyncCachedApiSetTest : public Vexlings::Testing::BackendTest {
protected:
    // The log-in comes first, before any set is asked for data. The two handlers record every
    // cache miss with its ids and count the errors, for the tests to compare.
    void SetUp() override {
        BackendTest::SetUp();
        ASSERT_TRUE(LogIn(backend->Account(1)));
        players = std::make_shared<AsyncCachedApiSet<Player>>();
        players->CacheMiss.Add([this](std::vector<std::int32_t> ids) { misses.push_back(ids); });
        players->Error.Add([this](std::exception_ptr) { ++errors; });
    }

    template <class T, class Start>
    Outcome<T> Run(Start start) {
        // The handlers own the outcome together with this method, so it stays valid even if one of
        // them runs after the wait was given up. They are attached before the load starts, because
        // a load served from the cache might end at once.
        auto outcome = std::make_shared<Outcome<T>>();
        auto callbacks = std::make_shared<Callbacks<T>>();
        callbacks->AddSuccessWithResultHandler([outcome](T result) { outcome->result = std::move(result); });
        callbacks->AddFailureHandler([outcome](std::string, std::exception_ptr e) { outcome->failure = e; });
        callbacks->AddFinallyHandler([outcome] { outcome->ended = true; });
        start(callbacks);
        EXPECT_TRUE(RunUntil([&] { return outcome->ended; }));
        return *outcome;
    }
    // Counts the requests since the start of the test, so an unchanged number after a load means
    // that the cache answered it.
    std::size_t Requests(const std::string& method, const std::string& path) const {
        return backend->Captured().Requests(method, path).size();
    }

    std::shared_ptr<AsyncCachedApiSet<Player>> players;
    std::vector<std::vector<std::int32_t>> misses;
    int errors = 0;
};

TEST_F(AsyncCachedApiSetTest, OneEntityIsFetchedOnceThenServedFromTheCache) {
    const auto first = Run<PlayerRef>([&](auto cb) { players->Get(1001, cb); });
    // Checks both that a result came and that it is not a null player.
    ASSERT_TRUE(first.result && *first.result) << vx::ExceptionMessage(first.failure);
    EXPECT_EQ((*first.result)->Name(), "Newcomer");
    EXPECT_EQ(misses, (std::vector<std::vector<std::int32_t>>{{1001}}));
    EXPECT_EQ(Requests("POST", "/api/player/some"), 1u);

    const auto second = Run<PlayerRef>([&](auto cb) { players->Get(1001, cb); });
    // Equal shared pointers mean the same object, not just a player with the same values.
    EXPECT_EQ(*second.result, *first.result);
    EXPECT_EQ(Requests("POST", "/api/player/some"), 1u);
    EXPECT_EQ(misses.size(), 1u);

    // Invalidated, it is asked for again; invalidating an id not held changes nothing.
    players->InvalidateEntry(4242);
    players->InvalidateEntry(1001);
    EXPECT_EQ(players->GetFromCacheOnly(1001), nullptr);
    Run<PlayerRef>([&](auto cb) { players->Get(1001, cb); });
    EXPECT_EQ(Requests("POST", "/api/player/some"), 2u);
}

TEST_F(AsyncCachedApiSetTest, AReplyAboutAnotherIdNeverPassesForTheEntityAskedFor) {
    // The reply is well formed and successful but describes player 1003, while 1001 was asked for.
    // The set must look for the id asked for and not simply take the first entity that arrives.
    backend->Faults().Answer("POST", "/api/player/some", 200, R"([{"Id":1003,"Name":"Ranker"}])");
    const auto outcome = Run<PlayerRef>([&](auto cb) { players->Get(1001, cb); });
    EXPECT_FALSE(outcome.result.has_value());
    ASSERT_TRUE(outcome.failure);
    EXPECT_THROW(std::rethrow_exception(outcome.failure), EntitiesNotFoundException);
    // The failure reaches both the callbacks of this load and the Error event of the set.
    EXPECT_EQ(errors, 1);
    // What the server did send is kept.
    EXPECT_NE(players->GetFromCacheOnly(1003), nullptr);
    EXPECT_EQ(players->GetFromCacheOnly(1001), nullptr);

    const auto unknown = Run<PlayerRef>([&](auto cb) { players->Get(999999, cb); });
    ASSERT_TRUE(unknown.failure);
    EXPECT_EQ(vx::ExceptionMessage(unknown.failure), "Unable to find entities of type 'Player' with the following IDs: 999999.");
}

TEST_F(AsyncCachedApiSetTest, SeveralEntitiesFailNamingTheOnesStillMissingButKeepWhatCame) {
    // Puts 1002 into the cache first, so the next load finds one of its three ids there.
    ASSERT_TRUE(Run<PlayerRef>([&](auto cb) { players->Get(1002, cb); }).result);
    misses.clear();
    const auto outcome = Run<Players>([&](auto cb) { players->Get(std::vector<std::int32_t>{999998, 1002, 1003}, cb); });
    // Only the ids not held are asked for, in the order they were given: 1002 drops out of 999998,
    // 1002, 1003.
    EXPECT_EQ(misses, (std::vector<std::vector<std::int32_t>>{{999998, 1003}}));
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(vx::ExceptionMessage(outcome.failure), "Unable to find entities of type 'Player' with the following IDs: 999998.");
    EXPECT_EQ(errors, 1);
    EXPECT_NE(players->GetFromCacheOnly(1003), nullptr);

    // With the setting off, an unknown id is left out of the result instead of failing the load.
    // The rest keep the order of the request, here 1003 and then 1002, though both are already in
    // the cache.
    players->SetThrowIfNotFound(false);
    const auto partial = Run<Players>([&](auto cb) { players->Get(std::vector<std::int32_t>{1003, 999998, 1002}, cb); });
    ASSERT_TRUE(partial.result);
    ASSERT_EQ(partial.result->size(), 2u);
    EXPECT_EQ((*partial.result)[0]->Id(), 1003);
    EXPECT_EQ((*partial.result)[1]->Id(), 1002);
    // An empty list of ids succeeds with an empty result. It is not read as a request for all
    // entities.
    const auto none = Run<Players>([&](auto cb) { players->Get(std::vector<std::int32_t>{}, cb); });
    EXPECT_TRUE(none.result && none.result->empty());
}

TEST_F(AsyncCachedApiSetTest, AllEntitiesAreFetchedOnceUnlessForcedAndAFailureIsWrapped) {
    auto missions = std::make_shared<AsyncCachedApiSet<Mission>>();
    // Holding some entity does not make the set fully loaded, so the first load of all still goes
    // to the server. The second is answered from the cache, which leaves one request in total.
    missions->AddToCache(std::make_shared<Mission>());
    const auto first = Run<std::vector<std::shared_ptr<Mission>>>([&](auto cb) { missions->Get(false, cb); });
    ASSERT_TRUE(first.result);
    EXPECT_EQ(first.result->size(), 4u);
    Run<std::vector<std::shared_ptr<Mission>>>([&](auto cb) { missions->Get(false, cb); });
    EXPECT_EQ(Requests("GET", "/api/mission/all"), 1u);

    // Forced, it asks again and drops what the new reply lacks.
    backend->Faults().Answer("GET", "/api/mission/all", 200, R"([{"Id":301}])");
    const auto forced = Run<std::vector<std::shared_ptr<Mission>>>([&](auto cb) { missions->Get(true, cb); });
    ASSERT_TRUE(forced.result);
    ASSERT_EQ(forced.result->size(), 1u);
    EXPECT_EQ(missions->GetFromCacheOnly(302), nullptr);

    backend->Faults().Answer("GET", "/api/mission/all", 500, R"({"message":"down"})");
    const auto failed = Run<std::vector<std::shared_ptr<Mission>>>([&](auto cb) { missions->Get(true, cb); });
    // The caller gets an exception of the set's own kind that names the entity type, not the
    // server's bare error.
    ASSERT_TRUE(failed.failure);
    EXPECT_THROW(std::rethrow_exception(failed.failure), ApiDataRetrievalException);
    EXPECT_EQ(vx::ExceptionMessage(failed.failure), "Problem in getting fresh Mission data from API.");
    // A failed refresh does not empty the cache: mission 301 from the last good reply is still
    // held.
    EXPECT_EQ(missions->GetFromCacheOnly().size(), 1u);
}

TEST_F(AsyncCachedApiSetTest, ForgettingEveryEntityMakesTheNextLoadOfAllAskTheServer) {
    auto missions = std::make_shared<AsyncCachedApiSet<Mission>>();
    const auto first = Run<std::vector<std::shared_ptr<Mission>>>([&](auto cb) { missions->Get(false, cb); });
    ASSERT_TRUE(first.result);
    ASSERT_FALSE(first.result->empty());
    ASSERT_TRUE(missions->FullyLoaded());

    // The mark for being fully loaded must go together with the entities. If it stayed, the next
    // load of all would be answered with an empty list and never reach the server.
    missions->InvalidateAllEntries();
    EXPECT_TRUE(missions->GetFromCacheOnly().empty());
    EXPECT_FALSE(missions->FullyLoaded());
    const auto again = Run<std::vector<std::shared_ptr<Mission>>>([&](auto cb) { missions->Get(false, cb); });
    ASSERT_TRUE(again.result);
    EXPECT_EQ(again.result->size(), first.result->size());
    EXPECT_EQ(Requests("GET", "/api/mission/all"), 2u);
}

TEST_F(AsyncCachedApiSetTest, TheSetsOfTheLoaderAskTheirOwnEndpoints) {
    // Uses the set owned by the loader, not one built here, to check that it is bound to the right
    // address.
    auto pending = Run<std::vector<std::shared_ptr<Vexlings::Models::PendingMatch>>>(
        [&](auto cb) { GameData::Singleton()->PendingMatches().Get(false, cb); });
    ASSERT_TRUE(pending.result) << vx::ExceptionMessage(pending.failure);
    EXPECT_FALSE(pending.result->empty());
    EXPECT_EQ(Requests("GET", "/api/match/pending"), 1u);

    // The type is refused on construction, before anything can be loaded. It is built a second
    // time below to compare the message too.
    EXPECT_THROW(AsyncCachedApiSet<Vexlings::Models::News>(), vx::NotSupportedException);
    try {
        AsyncCachedApiSet<Vexlings::Models::News> news;
    } catch (const vx::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "The 'Vexlings.Models.News' type argument is not supported: AsyncCachedApiSet is not meant to "
                               "be used with IVersioned entities. Use VersionedApiSet instead.");
    }
    players->AddToCache(std::make_shared<Player>());
    EXPECT_EQ(players->GetFromCacheOnly().size(), 1u);
    // The filter narrows what is returned: the one player held does not have id 5, so nothing is
    // left.
    EXPECT_EQ(players->GetFromCacheOnly([](const PlayerRef& p) { return p->Id() == 5; }).size(), 0u);
}

} // namespace
