/*
 * Checks the entity cache against fake connections that serve records from memory, with a clock
 * the tests move by hand. The cache registry is process-wide, so it is cleared before and after
 * each test; a test initializes it with connections and then goes through the manager to look up,
 * register, update or remove entities. Loading policy and expiry are tested on sets that stand
 * outside the registry and are initialized directly. Errors are compared by their exact text,
 * which makes the wording of the messages part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "data/Cache.h"
#include "data/CachedSet.h"
#include "runtime/exceptions/EntitiesNotFoundException.h"
#include "data/FakeCachedEntityConnection.h"
#include "data/FakeUpdateableEntityConnection.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/LogCapture.h"

namespace CacheTestTypes {

// The entity types sit in a named namespace because one expected message prints the full name,
// CacheTestTypes.Shell, where others print the short one.
class Stone : public Vexlings::Models::VexlingsEntity {
public:
    Stone() = default;
    explicit Stone(std::int32_t id, std::optional<std::string> name = std::nullopt) {
        SetId(id);
        SetName(std::move(name));
    }
};

class Shell : public Vexlings::Models::VexlingsEntity {
public:
    Shell() = default;
    explicit Shell(std::int32_t id) { SetId(id); }
};

// Carries the three properties by which recent news is filtered and sorted: whether it may be
// shown, whether it is unread, and its date.
class Bulletin : public Vexlings::Models::VexlingsEntity {
public:
    Bulletin(std::int32_t id, bool canBeShown, bool unread, int day) : _canBeShown(canBeShown), _unread(unread), _day(day) {
        SetId(id);
    }
    bool CanBeShown() const { return _canBeShown; }
    bool Unread() const { return _unread; }
    // The day counts within January 2024, so a larger number is a newer bulletin and it must lie
    // between 1 and 31.
    vx::DateTime PublishingDateUtc() const { return vx::DateTime(2024, 1, _day, vx::DateTimeKind::Utc); }

private:
    bool _canBeShown;
    bool _unread;
    int _day;
};

} // namespace CacheTestTypes

namespace {

using namespace Vexlings::Models::Caching;
using CacheTestTypes::Bulletin;
using CacheTestTypes::Shell;
using CacheTestTypes::Stone;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Models::VexlingsEntity;

// Makes one new object for each id, in the order given, so T needs a constructor that takes an id
// alone.
template <class T, class... Ids>
std::vector<std::shared_ptr<T>> Records(Ids... ids) {
    return {std::make_shared<T>(ids)...};
}

// Turns a thrown vx::Exception into its text for comparison. A missing throw gives a marker text
// that matches no expected message, and an exception of another family passes through and fails
// the test.
template <class F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const vx::Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

std::vector<std::int32_t> IdsOf(const auto& entities) {
    std::vector<std::int32_t> ids;
    // A null entry becomes -1 instead of being dereferenced, so a hole in a result shows up as a
    // mismatch.
    for (const auto& entity : entities) ids.push_back(entity ? entity->Id() : -1);
    return ids;
}

// The clock stands still unless a test moves it, so loaded entities expire only when a test says so.
class CacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cache::Clear();
        // The lambda reads the member at each call, so assigning to it is enough to move the
        // clock.
        vx::DateTime::SetUtcNowProvider([this] { return now; });
        stones->SetRetrievalPolicy(CacheRetrieval::AllWhenRequested);
        // One hour from a clock that stands still: these records expire only in a test that moves
        // the time beyond 13:00.
        stones->SetExpiresIn(vx::TimeSpan::FromHours(1));
    }
    void TearDown() override {
        Cache::Clear();
        // The provider holds a pointer to this fixture, so it must be taken out before the fixture
        // is destroyed.
        vx::DateTime::SetUtcNowProvider({});
    }

    vx::DateTime now{2024, 5, 1, 12, 0, 0, vx::DateTimeKind::Utc};
    // Ids 1 to 3 without names; a later test tells the original record from an intruder by that
    // missing name.
    std::shared_ptr<FakeCachedEntityConnection<Stone>> stones =
        std::make_shared<FakeCachedEntityConnection<Stone>>(Records<Stone>(1, 2, 3));
};

TEST_F(CacheTest, ManagerExistsFromInitializeUntilClear) {
    EXPECT_FALSE(Cache::IsInitialized());
    EXPECT_EQ(MessageOf([] { Cache::Manager(); }), "The cache manager has not been initialized yet");

    Cache::Initialize({stones}, {});
    EXPECT_TRUE(Cache::IsInitialized());
    // Without the third argument a second initialization is refused, and the first registry stays
    // in use, as the lookup below shows.
    EXPECT_EQ(MessageOf([&] { Cache::Initialize({}, {}); }), "The cache manager is already initialized");
    EXPECT_EQ(Cache::Manager().Get<Stone>(2)->Id(), 2);

    // Replaced whole: the old registry's sets are gone.
    auto shells = std::make_shared<FakeCachedEntityConnection<Shell>>(Records<Shell>(9));
    Cache::Initialize({shells}, {}, true);
    EXPECT_EQ(Cache::Manager().Sets().size(), 1u);
    EXPECT_EQ(MessageOf([] { Cache::Manager().Get<Stone>(2); }),
              "Cache Set for 'Stone' entities has not been registered with the Cache Manager");
    EXPECT_EQ(MessageOf([] { Cache::Manager().GetCachedSet(nullptr); }), "Value cannot be null. (Parameter 'type')");

    Cache::Clear();
    EXPECT_FALSE(Cache::IsInitialized());
    EXPECT_EQ(MessageOf([] { Cache::Manager(); }), "The cache manager has not been initialized yet");
}

TEST_F(CacheTest, RegisteringOneTypeTwiceFailsAndLeavesThePartialRegistry) {
    auto again = std::make_shared<FakeCachedEntityConnection<Stone>>(Records<Stone>(5));
    // The registry is already in place when the second Stone connection is refused, so after the
    // throw the manager exists and holds one set.
    EXPECT_THROW(Cache::Initialize({stones, again}, {}), vx::ArgumentException);
    ASSERT_TRUE(Cache::IsInitialized());
    EXPECT_EQ(Cache::Manager().Sets().size(), 1u);
}

TEST_F(CacheTest, LookupsKeepRequestOrderAndReportMissingIds) {
    Cache::Initialize({stones}, {});
    Cache& cache = Cache::Manager();

    // Ids asked for twice are answered twice, so the result lines up with the request position by
    // position.
    EXPECT_EQ(IdsOf(cache.Get<Stone>({3, 1, 3})), (std::vector{3, 1, 3}));
    EXPECT_EQ(MessageOf([&] { cache.Get<Stone>(7); }), "Unable to find entities of type 'Stone' with the following IDs: 7.");
    // The message lists just the ids that were not found: 2 exists, so 8 and 9 remain.
    EXPECT_EQ(MessageOf([&] { cache.Get<Stone>({2, 8, 9}); }),
              "Unable to find entities of type 'Stone' with the following IDs: 8, 9.");
    EXPECT_EQ(cache.Get<Stone>(7, false), nullptr);
    // When not throwing, a list lookup leaves missing ids out, so the result may be shorter than
    // the request; a null in place of 8 would show here as -1.
    EXPECT_EQ(IdsOf(cache.Get<Stone>({8, 2}, false)), (std::vector{2}));

    EXPECT_EQ(IdsOf(cache.GetAll<Stone>()), (std::vector{1, 2, 3}));
    // The lookup by runtime type must give the same answer as the template form.
    EXPECT_EQ(IdsOf(cache.GetAll(&typeid(Stone))), (std::vector{1, 2, 3}));
    // A base type is answered, another type refused.
    EXPECT_EQ(IdsOf(cache.GetCachedSet<Stone>().GetAllFromCache<VexlingsEntity>(false)), (std::vector{1, 2, 3}));
    // The refusal comes from the requested type, although id 1 exists in the set. It prints that
    // type with its namespace and the set's own type without.
    EXPECT_EQ(MessageOf([&] { cache.GetCachedSet<Stone>().GetFromCache<Shell>(1, true); }),
              "You cannot ask for entities of type 'CacheTestTypes.Shell' to a CachedSet of type 'Stone'.");
}

TEST_F(CacheTest, EmptySetGivesEmptyListUnlessAskedToThrow) {
    auto none = std::make_shared<FakeCachedEntityConnection<Shell>>(std::vector<std::shared_ptr<Shell>>{});
    none->SetRetrievalPolicy(CacheRetrieval::AllWhenRequested);
    Cache::Initialize({none}, {});
    EXPECT_TRUE(Cache::Manager().GetAll<Shell>().empty());
    EXPECT_EQ(MessageOf([] { Cache::Manager().GetAll<Shell>(true); }), "Unable to find any entity of type 'Shell'.");
    // Built directly to check the wording for a single id, which differs from the list form used
    // by failed lookups.
    EXPECT_EQ(EntitiesNotFoundException(typeid(Shell), 4).Message(),
              "Unable to find any entity of type 'Shell' with the following ID: 4.");
}

TEST_F(CacheTest, SetThatCannotSaveFailsCallbacksAndThrowsOnSynchronousUpdate) {
    Cache::Initialize({stones}, {});
    std::string failure;
    auto callbacks = std::make_shared<Callbacks<std::shared_ptr<Stone>>>();
    callbacks->AddFailureHandler([&](std::string message, std::exception_ptr) { failure = message; });
    // The caller starts the handler it hands over; the report completes that start.
    callbacks->OnStart();
    // With a handler to report to, the refusal must arrive there and not as an exception.
    EXPECT_NO_THROW(Cache::Manager().UpdateAsync(std::make_shared<Stone>(1), callbacks));
    EXPECT_EQ(failure, "Entities of type 'Stone' cannot be updated.");
    EXPECT_TRUE(callbacks->IsEnded());
    // The synchronous call has no handler, so the same message is thrown.
    EXPECT_EQ(MessageOf([] { Cache::Manager().Update(std::make_shared<Stone>(1)); }), "Entities of type 'Stone' cannot be updated.");
    EXPECT_EQ(MessageOf([] { Cache::Manager().ReloadFromServer<Stone>(1); }), "Cannot call Cache.ReloadFromServer on Stone entities");
}

TEST_F(CacheTest, UpdateableConnectionAssignsIdsAndReportsTheSavedRecord) {
    // Starts empty, so the ids it gives out can be foretold: 1, then 2.
    auto source = std::make_shared<FakeUpdateableEntityConnection<Stone>>(std::vector<std::shared_ptr<Stone>>{});
    Cache::Initialize({source}, {});
    // Id 0 marks a record that is not saved yet, and the source picks the id.
    auto created = Cache::Manager().Update(std::make_shared<Stone>(0, "first"));
    EXPECT_EQ(created->Id(), 1);

    std::shared_ptr<Stone> reported;
    auto callbacks = std::make_shared<Callbacks<std::shared_ptr<Stone>>>();
    callbacks->AddSuccessWithResultHandler([&](std::shared_ptr<Stone> saved) { reported = saved; });
    // A negative id counts as new just like 0: this record goes in with -4 and comes out with 2.
    auto second = std::make_shared<Stone>(-4, "second");
    callbacks->OnStart();
    Cache::Manager().UpdateAsync(second, callbacks);
    // The handler gets the very object that was sent, with the new id written into it.
    EXPECT_EQ(reported, second);
    EXPECT_TRUE(callbacks->IsEnded());
    EXPECT_EQ(second->Id(), 2);

    // A record with an id replaces the one held.
    Cache::Manager().Update(std::make_shared<Stone>(1, "renamed"));
    auto held = source->ObtainAllEntities();
    // The replacement for id 1 now stands behind id 2, so a replaced record moves to the end and
    // the renamed one is at index 1.
    ASSERT_EQ(IdsOf(held), (std::vector{2, 1}));
    EXPECT_EQ(held[1]->Name(), "renamed");

}

TEST_F(CacheTest, RegisteringAnExistingIdIsLoggedUnlessOverwriting) {
    Cache::Initialize({stones}, {});
    // Fills the set first, so that id 2 is already held when the other Stone with that id arrives.
    ASSERT_EQ(Cache::Manager().GetAll<Stone>().size(), 3u);
    std::vector<std::string> errors;
    {
        Vexlings::Testing::ScopedLogCapture log;
        Cache::Manager().RegisterNewEntity(std::make_shared<Stone>(2, "intruder"), false);
        // The messages are copied out here because the capture ends with this block.
        errors = log->Messages({Engine::LogType::Error});
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"Unable to register new Stone entity: another one with same Id (2) already exists"}));
    // Still nameless: the refused record left the original in place.
    EXPECT_EQ(Cache::Manager().Get<Stone>(2)->Name(), std::nullopt);

    Cache::Manager().RegisterNewEntity(std::make_shared<Stone>(2, "intruder"), true);
    // Id 12 is free, so it is accepted without permission to overwrite.
    Cache::Manager().RegisterNewEntity(std::make_shared<Stone>(12), false);
    EXPECT_EQ(Cache::Manager().Get<Stone>(2)->Name(), "intruder");
    Cache::Manager().RemoveEntity<Stone>(12);
    EXPECT_EQ(Cache::Manager().Get<Stone>(12, false), nullptr);
}

TEST_F(CacheTest, ConnectionSetReloadsAfterExpiry) {
    auto source = std::make_shared<FakeUpdateableEntityConnection<Stone>>(Records<Stone>(1, 2));
    source->SetRetrievalPolicy(CacheRetrieval::AllImmediately);
    source->SetExpiresIn(vx::TimeSpan::FromMinutes(10));
    CachedSet set;
    set.Initialize(source);
    // Loaded at Initialize: a record added to the source afterwards is not seen until expiry.
    source->Update(std::make_shared<Stone>(3));
    EXPECT_EQ(IdsOf(set.GetAllFromCache<Stone>(false)), (std::vector{1, 2}));

    // Id 50 goes into the set alone and not into its source, which is why the reload below drops
    // it.
    set.RegisterNewEntity(std::make_shared<Stone>(50), false);
    EXPECT_EQ(IdsOf(set.GetAllFromCache<Stone>(false)), (std::vector{1, 2, 50}));

    // Expired: everything the connection gives now, and only that.
    now = now.AddMinutes(11);
    // The clock now reads 12:11, past the ten minutes given to a load made at 12:00. Record 3
    // appears and 50 is gone.
    EXPECT_EQ(IdsOf(set.GetAllFromCache<Stone>(false)), (std::vector{1, 2, 3}));
}

TEST_F(CacheTest, RequestedOnlySetFetchesMissingIds) {
    CachedSet set;
    EXPECT_EQ(MessageOf([&] { set.GetFromCache<Stone>(1, false); }), "Cached Set has not been initialized yet");
    EXPECT_EQ(MessageOf([&] { set.EntityType(); }), "This CachedSet is not properly initialized yet.");
    stones->SetRetrievalPolicy(CacheRetrieval::RequestedOnly);
    set.Initialize(stones);
    // Asking for everything loads nothing under this policy: it returns what is held, and no id
    // has been requested yet.
    EXPECT_TRUE(set.GetAllFromCache<Stone>(false).empty());
    EXPECT_EQ(IdsOf(set.GetFromCache<Stone>({3, 1, 3}, true)), (std::vector{3, 1, 3}));
    // Id 2 is absent because nobody asked for it, and the list comes in id order, not in the order
    // 3, 1 of the request.
    EXPECT_EQ(IdsOf(set.GetAllFromCache<Stone>(false)), (std::vector{1, 3}));
    EXPECT_EQ(set.EntityType().Name(), "Stone");
    // At expiry the held ids are asked for again.
    now = now.AddHours(2);
    EXPECT_EQ(IdsOf(set.GetAllFromCache<Stone>(false)), (std::vector{1, 3}));
}

TEST_F(CacheTest, RecentNewsPutsUnreadFirstThenNewest) {
    // Item 4 is unread and the newest but may not be shown, so it must not appear. Item 1 is the
    // oldest yet unread, and 2 and 3 are read.
    std::vector<std::shared_ptr<Bulletin>> items = {
        std::make_shared<Bulletin>(1, true, true, 1), std::make_shared<Bulletin>(2, true, false, 5),
        std::make_shared<Bulletin>(3, true, false, 9), std::make_shared<Bulletin>(4, false, true, 20)};
    Cache::Initialize({std::make_shared<FakeCachedEntityConnection<Bulletin>>(items)}, {});
    auto& set = Cache::Manager().GetCachedSet<Bulletin>();
    // Registers the items directly, so the result does not depend on the connection's default
    // loading policy; overwriting allows for ids that are already held.
    for (const auto& item : items) set.RegisterNewEntity(item, true);
    // The unread item 1 leads despite its date, then 3 from day 9 beats 2 from day 5, which the
    // limit of two cuts off.
    EXPECT_EQ(IdsOf(Cache::Manager().GetRecentNews<Bulletin>(2)), (std::vector{1, 3}));
    // A count of 0 means no limit, so the three items that may be shown come back.
    EXPECT_EQ(IdsOf(Cache::Manager().GetRecentNews<Bulletin>(0)), (std::vector{1, 3, 2}));
}

} // namespace
