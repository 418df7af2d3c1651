/*
 * Checks that reading a player from JSON yields one shared object for each id, refreshed by later
 * reads, by way of the identity map given to the shared deserializer. Bots sent by the server and
 * the logged-in player's full type go round that map. The remaining tests cover nulls, wrong JSON
 * kinds and several threads reading the same id at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "models/json/Json.h"
#include "models/json/JsonSettings.h"
#include "models/json/TypeDescriptor.h"
#include "models/player/Player.h"
#include "models/player/PlayerDeserializer.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerIdentityMap.h"
#include "tests/support/HeadlessGame.h"
#include "utils/settings/GlobalSettings.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Game::Data::PlayerIdentityMap;
using Extensions::ParseJson;
using PlayerRef = std::shared_ptr<Player>;

// A record holding a list of players.
struct Roster {
    std::vector<PlayerRef> Friends;
    // Ties the JSON name Friends to the member. The descriptor is built on the first call and then
    // reused.
    static const TypeDescriptor& Describe() {
        static const TypeDescriptor descriptor = TypeDescriptor::For<Roster>("Roster").Field("Friends", &Roster::Friends).Build();
        return descriptor;
    }
};

class PlayerDeserializerTest : public testing::Test {
protected:
    // The deserializer is shared by the whole process, so each test hands it a new map; otherwise
    // players read by an earlier test would turn up here.
    void SetUp() override {
        _map = std::make_shared<PlayerIdentityMap>();
        Extensions::JsonSettings::SharedPlayerDeserializer().SetIdentityMap(_map);
    }
    // The main thread, on which kept players change.
    Vexlings::Testing::HeadlessGame _game;
    std::shared_ptr<PlayerIdentityMap> _map;
};

TEST_F(PlayerDeserializerTest, OneObjectPerPlayerIdRefreshedInPlace) {
    const PlayerRef first = ParseJson<PlayerRef>(R"({"Id":5,"Name":"A","ExperiencePoints":10})");
    const PlayerRef second = ParseJson<PlayerRef>(R"({"id":5,"name":"B"})");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Name(), "B");
    // A refresh replaces the whole state: the second text has no experience points, so the 10 read
    // first falls back to 0.
    EXPECT_EQ(first->ExperiencePoints, 0);
    EXPECT_EQ(_map->Get(5), first);

    const auto list = ParseJson<std::vector<PlayerRef>>(R"([{"Id":5},{"Id":6},null])");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(list[1], _map->Get(6));
    // A null entry keeps its place in the list and does not shift or drop the others.
    EXPECT_EQ(list[2], nullptr);
}

// The spelling of the key decides. With a small id, 235 gives the client's own bot under its own
// name, and the map stays untouched. With a capital Id, the same number is an ordinary player, who
// is read as written and kept in the map.
TEST_F(PlayerDeserializerTest, ServerBotProfileBecomesTheClientsBot) {
    const PlayerRef bot = ParseJson<PlayerRef>(R"({"id":235,"Name":"Server name"})");
    EXPECT_EQ(bot, Vexlings::GlobalSettings::FakeOpponents()[0]);
    EXPECT_TRUE(bot->IsOnlineBot());
    EXPECT_EQ(bot->Name(), "PebbleKnight");
    EXPECT_EQ(_map->Get(235), nullptr);

    const PlayerRef own = ParseJson<PlayerRef>(R"({"Id":235,"Name":"Own file"})");
    EXPECT_NE(own, bot);
    EXPECT_EQ(own->Name(), "Own file");
    EXPECT_EQ(_map->Get(235), own);
}

TEST_F(PlayerDeserializerTest, LoggedInPlayerIsNeverMerged) {
    const PlayerRef other = ParseJson<PlayerRef>(R"({"Id":8,"Name":"Other"})");
    // The full type is read into an object of its own. Though the id is the same, the player in
    // the map keeps his name and his place.
    const auto self = ParseJson<std::shared_ptr<PlayerFull>>(R"({"Id":8,"Name":"Me"})");
    EXPECT_EQ(self->Name(), "Me");
    EXPECT_EQ(other->Name(), "Other");
    EXPECT_EQ(_map->Get(8), other);
}

TEST_F(PlayerDeserializerTest, NullOrWrongKindWhereAListIsDeclaredFails) {
    EXPECT_THROW(ParseJson<std::vector<PlayerRef>>("null"), Extensions::JsonReadException);
    EXPECT_THROW(ParseJson<std::vector<PlayerRef>>("{}"), Extensions::JsonReadException);
    EXPECT_THROW(ParseJson<PlayerRef>("[]"), Extensions::JsonReadException);
    // Null is fine for a single player but not for a list, where callers expect something they can
    // walk through.
    EXPECT_EQ(ParseJson<PlayerRef>("null"), nullptr);

    // The same for a member: a null list of players is no empty list.
    EXPECT_THROW(ParseJson<Roster>(R"({"Friends":null})"), Extensions::JsonReadException);
    // A missing member leaves the list empty; an explicit null is an error.
    EXPECT_TRUE(ParseJson<Roster>(R"({})").Friends.empty());
    const Roster roster = ParseJson<Roster>(R"({"friends":[{"Id":12}]})");
    ASSERT_EQ(roster.Friends.size(), 1u);
    EXPECT_EQ(roster.Friends[0], _map->Get(12));
}

TEST_F(PlayerDeserializerTest, ConcurrentReadsOfOneIdYieldOneObject) {
    constexpr int threads = 8;
    // Sized before the threads start, so the vector never moves, and each thread writes its own
    // slot without a lock.
    std::vector<PlayerRef> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&seen, t] {
            for (int i = 0; i < 50; ++i) seen[t] = ParseJson<PlayerRef>(R"({"Id":77,"PortraitId":3})");
        });
    // All threads must have ended before their slots are compared.
    for (auto& w : workers) w.join();
    for (const PlayerRef& p : seen) EXPECT_EQ(p, _map->Get(77));
}

} // namespace
