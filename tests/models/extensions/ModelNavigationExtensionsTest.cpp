/*
 * Checks the helpers that follow the ids stored in a model to the entities behind them: skins,
 * races, weapons, shots, categories and the two sides of a match. Most lookups go through the
 * process-wide Cache, which a test first fills with the sample static data or with fake
 * connections holding a few hand-made entities. The fixture clears that cache and the logged-in
 * player after each test. Expected entities are often compared by pointer, so a helper has to hand
 * out the cached object itself and not an equal copy.
 */
#include "models/extensions/ModelNavigationExtensions.h"

#include "backend/AuthenticationManager.h"
#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "models/fortress/BuildingElement.h"
#include "models/fortress/Composition.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/BlockCategory.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Projectile.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Shot.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/data/SampleStaticData.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace Vexlings::Models;
namespace Navigation = Vexlings::Models::Extensions::ModelNavigationExtensions;
using Caching::Cache;
using Caching::FakeCachedEntityConnection;

// Sets the id and the name only. Links to other entities, such as ShotsIds or ParentCategoryId,
// keep their defaults until the test assigns them.
template <class T>
std::shared_ptr<T> Entity(std::int32_t id, const char* name = "") {
    auto entity = std::make_shared<T>();
    entity->SetId(id);
    entity->SetName(std::string(name));
    return entity;
}

std::shared_ptr<Player> MakePlayer(std::int32_t id, const char* name) { return Entity<Player>(id, name); }

// Counts the requests for weapons that reach the data.
class CountingWeapons final : public FakeCachedEntityConnection<Weapon> {
public:
    using FakeCachedEntityConnection::FakeCachedEntityConnection;
    // Records the ids before passing the call on, so a request is counted whatever the base class
    // makes of it.
    Caching::EntityList ObtainEntities(const std::vector<std::int32_t>& ids) override {
        requests.push_back(ids);
        return FakeCachedEntityConnection::ObtainEntities(ids);
    }
    std::vector<std::vector<std::int32_t>> requests;
};

class ModelNavigationExtensionsTest : public ::testing::Test {
protected:
    // Both pieces of state outlive a test. Leftovers would break the test that requires an
    // uninitialized cache, or change whose opponent GetOpponent looks for.
    void TearDown() override {
        Cache::Clear();
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
    }
};

TEST_F(ModelNavigationExtensionsTest, SkinsRacesAndIdentifiersOfTheSampleData) {
    Vexlings::Testing::FillCacheWithSampleStaticData();
    const auto pigs = Cache::Manager().Get<Race>(7);
    EXPECT_EQ(Navigation::GetDefaultSkin(*pigs)->Id(), 70);
    const auto royal = Cache::Manager().Get<Skin>(71);
    EXPECT_FALSE(Navigation::IsDefaultSkin(*royal));
    EXPECT_EQ(Navigation::GetRace(*royal), pigs);
    EXPECT_EQ(Navigation::GetSkinIdentifier(royal.get()), "Pigs_Royal");

    // Skin 0 counts as a default skin although no race owns it. GetRace answers null for it, yet
    // GetSkinIdentifier still has a name to give, unlike for skin 73 below, which throws.
    const auto generic = Cache::Manager().Get<Skin>(0);
    EXPECT_TRUE(Navigation::IsDefaultSkin(*generic)) << "by the rule";
    EXPECT_EQ(Navigation::GetRace(*generic), nullptr);
    EXPECT_EQ(Navigation::GetSkinIdentifier(generic.get()), "Generic_Naked");
    EXPECT_THROW(Navigation::GetSkinIdentifier(nullptr), vx::ArgumentNullException);
    EXPECT_THROW(Navigation::GetSkinIdentifier(Entity<Skin>(73, "Lost").get()), vx::InvalidOperationException)
        << "a skin that no race lists";

    std::vector<std::int32_t> skinIds;
    for (const auto& skin : Navigation::GetSkins(*pigs)) skinIds.push_back(skin->Id());
    EXPECT_EQ(skinIds, (std::vector<std::int32_t>{70, 71}));

    // Only the ids are filled in; the race and the skin have to come from the cache.
    Composition composition;
    composition.RaceId = 7;
    composition.SkinId = 71;
    EXPECT_EQ(Navigation::GetRace(composition), pigs);
    EXPECT_EQ(Navigation::GetSkin(composition), royal);

    const auto chickenGun = Cache::Manager().Get<Weapon>(3);
    const auto shots = Navigation::GetShoots(*chickenGun);
    // Stops the test here if the count is wrong, because the next line indexes into the list.
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(Navigation::GetProjectile(*shots[0])->Name(), "Chicken");

    BuildingElement hinge;
    hinge.Type = BuildingElementType::Joint;
    // The same number can identify different kinds of entity, so Type decides where it is looked
    // up: here 4 is a joint.
    hinge.ElementId = 4;
    EXPECT_EQ(Navigation::GetElementInfo(hinge)->Name(), "Hinge");
    BuildingElement group;
    // A group has no entity that describes it, so the request is refused and the message names the
    // type.
    group.Type = BuildingElementType::Group;
    try {
        Navigation::GetElementInfo(group);
        FAIL();
    } catch (const vx::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "Info for BuildingElements of type Group is not supported");
    }
}

TEST_F(ModelNavigationExtensionsTest, AnEmptyCompositionAsksNothingOfTheCache) {
    // The precondition that gives the test its meaning: with no cache set up, the empty answers
    // below have to come from the unset ids alone.
    ASSERT_FALSE(Cache::IsInitialized());
    const Composition empty;
    EXPECT_EQ(Navigation::GetRace(empty), nullptr);
    EXPECT_EQ(Navigation::GetSkin(empty), nullptr);
    EXPECT_TRUE(Navigation::GetWeapons(empty).empty());
}

TEST_F(ModelNavigationExtensionsTest, ShotsComeInIdOrderAndASharedWeaponIsFetchedOnce) {
    auto weapon = Entity<Weapon>(4, "Coconut Mortar");
    // Deliberately out of order, since the shots are expected by ascending id and not as listed
    // here.
    weapon->ShotsIds = {12, 5, 9};
    // Kept in a variable of its own concrete type so that the recorded requests can be read after
    // the cache has used it.
    auto weapons = std::make_shared<CountingWeapons>(std::vector<std::shared_ptr<Weapon>>{weapon, Entity<Weapon>(8)});
    Cache::Initialize({weapons,
                       std::make_shared<FakeCachedEntityConnection<Shot>>(
                           std::vector<std::shared_ptr<Shot>>{Entity<Shot>(5), Entity<Shot>(9), Entity<Shot>(12)})},
                      {}, true);

    std::vector<std::int32_t> order;
    for (const auto& shot : Navigation::GetShoots(*weapon)) order.push_back(shot->Id());
    EXPECT_EQ(order, (std::vector<std::int32_t>{5, 9, 12}));

    Composition composition;
    // Three animals carry the same weapon id. The result must still have three entries, all
    // pointing to one object.
    composition.WeaponsIds = {{AnimalType::Small, 4}, {AnimalType::Fat, 4}, {AnimalType::Tall, 4}};
    const auto armed = Navigation::GetWeapons(composition);
    ASSERT_EQ(armed.size(), 3u);
    for (const auto& [type, w] : armed) EXPECT_EQ(w, weapon) << static_cast<int>(type);
    int asked = 0;
    // Counts occurrences of id 4 over all requests, so a second call and a duplicate id within one
    // call would both raise the total above 1.
    for (const auto& request : weapons->requests) asked += static_cast<int>(std::count(request.begin(), request.end(), 4));
    EXPECT_EQ(asked, 1);
}

TEST_F(ModelNavigationExtensionsTest, CategoriesListTheirAvailableMembersInListOrder) {
    auto deprecated = Entity<Block>(199, "Old Crate");
    deprecated->SetAvailability(EntityAvailability::Deprecated);
    auto crate = Entity<Block>(101, "Crate");
    auto category = Entity<BlockCategory>(1, "Wood");
    // The deprecated block comes first in the list, so returning the members unfiltered would give
    // two blocks with the wrong one in front.
    category->BlocksIds = {199, 101};
    category->SubcategoriesIds = {2};
    auto child = Entity<BlockCategory>(2, "Planks");
    // The link is stored on both sides, and the test sets each by hand: the parent lists the child
    // in SubcategoriesIds, the child names its parent here.
    child->ParentCategoryId = 1;
    Cache::Initialize({std::make_shared<FakeCachedEntityConnection<Block>>(std::vector<std::shared_ptr<Block>>{deprecated, crate}),
                       std::make_shared<FakeCachedEntityConnection<BlockCategory>>(
                           std::vector<std::shared_ptr<BlockCategory>>{category, child})},
                      {}, true);
    const auto blocks = Navigation::GetBlocks(*category);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], crate);
    EXPECT_EQ(Navigation::GetParentCategory(*child), category);
    // A category without a ParentCategoryId is a root, which is a normal case and gives null.
    EXPECT_EQ(Navigation::GetParentCategory(*category), nullptr);
    EXPECT_EQ(Navigation::GetSubcategories(*category).at(0), child);
}

TEST_F(ModelNavigationExtensionsTest, TheOtherSideOfAMatch) {
    Match match;
    // Each side has both a player object and an id, and the two have to agree for the plain
    // lookups below.
    match.LeftPlayer = MakePlayer(1, "Ana");
    match.LeftPlayerId = 1;
    match.LeftComposition = std::make_shared<Composition>();
    match.RightPlayer = MakePlayer(2, "Bo");
    match.RightPlayerId = 2;
    match.RightComposition = std::make_shared<Composition>();
    const auto stranger = MakePlayer(3, "Cy");

    EXPECT_EQ(Navigation::GetOtherOpponent(&match, match.LeftPlayer.get()), match.RightPlayer);
    EXPECT_EQ(Navigation::GetOtherOpponent(&match, match.RightPlayer.get()), match.LeftPlayer);
    EXPECT_EQ(Navigation::GetComposition(&match, match.RightPlayer.get()), match.RightComposition);
    const struct {
        const char* name;
        std::function<void()> call;
        const char* message;
    } refused[] = {
        {"opponent of a player on neither side", [&] { Navigation::GetOtherOpponent(&match, stranger.get()); },
         "This player (Cy) is not involved with the match, that is disputed between Ana and Bo"},
        {"composition of a player on neither side", [&] { Navigation::GetComposition(&match, stranger.get()); },
         "This player (Cy) is not involved with the match, that is disputed between Ana and Bo"},
        {"opponent of a player on both sides",
         [&] {
             // Works on a copy so that the other cases keep a valid match. Only the id changes and
             // RightPlayer stays Bo, which is why the message still says Ana and Bo: duplicates
             // are detected by id.
             Match twice = match;
             twice.RightPlayerId = 1;
             Navigation::GetOtherOpponent(&twice, match.LeftPlayer.get());
         },
         "This player (Ana) seems to be duplicated in this match, that is disputed between Ana and Bo"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "answered";
        } catch (const vx::InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_THROW(Navigation::GetOtherOpponent(nullptr, stranger.get()), vx::ArgumentNullException);
    EXPECT_THROW(Navigation::GetComposition(&match, nullptr), vx::ArgumentNullException);

    // A separate object that shares only id 2 with the right player, so the side has to be found
    // by id and not by pointer.
    auto loggedIn = std::make_shared<PlayerFull>();
    loggedIn->SetId(2);
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(loggedIn);
    EXPECT_EQ(Navigation::GetOpponent(&match), match.LeftPlayer);
}

} // namespace
