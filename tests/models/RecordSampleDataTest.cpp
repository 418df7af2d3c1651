/*
 * Reads sample records of players, matches, missions and news through the game's JSON code and
 * checks both the round trip and the answers the records compute. `CheckFile` parses a file twice,
 * as plain JSON and as typed records, and uses `Holds` to show that nothing in the file is lost
 * when a record is written back. The records it returns are then questioned by the tests. Prices
 * and some ownership answers depend on the logged-in player, which is global state, so the tests
 * set it before asking and the fixture clears it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/AuthenticationManager.h"
#include "backend/NavigableCollection.h"
#include "data/GameData.h"
#include "tests/support/HeadlessGame.h"
#include "base/text/InvariantText.h"
#include "models/economy/SpecialOffer.h"
#include "models/extensions/EconomyExtensions.h"
#include "models/extensions/RankExtensions.h"
#include "models/fortress/Fortress.h"
#include "models/json/Json.h"
#include "models/json/JsonSettings.h"
#include "models/missions/Mission.h"
#include "models/match/PendingMatch.h"
#include "models/match/RecentMatch.h"
#include "models/news/News.h"
#include "models/player/PlayerDeserializer.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerIdentityMap.h"
#include "models/ranking/RankedStatus.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "tests/support/data/SampleData.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;
using Json = nlohmann::json;
namespace Ext = Vexlings::Models::Extensions::ExtensionMethods;

// Whether `written` holds everything `given` holds: members matched without regard to case (the
// server writes camel case), numbers by value. Members the writer adds (computed ones) are allowed.
bool Holds(const Json& written, const Json& given, const std::string& path, std::string& why) {
    // The kind of `given` decides the comparison: objects and arrays recurse, numbers allow a
    // small difference, and the rest must be equal. The failing returns use the comma operator:
    // `why` is assigned first, then false is returned. The path grows on the way down, so a
    // failure deep inside reads like ".Conditions[0].Parameter: missing".
    if (given.is_object()) {
        if (!written.is_object()) return why = path + ": not an object", false;
        for (const auto& member : given.items()) {
            // Named copies rather than a structured binding, which clang 14's lambdas cannot capture.
            const std::string& name = member.key();
            const Json& value = member.value();
            const auto found = std::find_if(written.items().begin(), written.items().end(),
                                            [&](const auto& item) { return vx::EqualsIgnoreCase(item.key(), name); });
            if (found == written.items().end()) {
                // A null member may be left out by the writer. If the writer does write it, it
                // goes through the comparison below and must be null there too.
                if (value.is_null()) continue;
                return why = path + "." + name + ": missing", false;
            }
            if (!Holds(found.value(), value, path + "." + name, why)) return false;
        }
        return true;
    }
    if (given.is_array()) {
        // Order and length count for arrays, unlike for object members: an added element is a
        // difference.
        if (!written.is_array() || written.size() != given.size()) return why = path + ": not the same array", false;
        for (std::size_t i = 0; i < given.size(); ++i)
            if (!Holds(written[i], given[i], path + "[" + std::to_string(i) + "]", why)) return false;
        return true;
    }
    if (given.is_number()) {
        if (!written.is_number()) return why = path + ": not a number", false;
        const double a = written.get<double>(), b = given.get<double>();
        // The tolerance is relative, with a floor for small numbers: around 1000 a difference of
        // 0.001 passes, while below 1 the limit stays at 0.000001. This lets a value that went
        // through a single-precision field still match its decimal text.
        if (std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)})) return true;
        return why = path + ": " + written.dump() + " instead of " + given.dump(), false;
    }
    if (written != given) return why = path + ": " + written.dump() + " instead of " + given.dump(), false;
    return true;
}

// Every record of the file parses, keeps everything the file says when written back, reads its
// own text back to the same text, and has an id of its own.
template <class T>
std::vector<std::shared_ptr<T>> CheckFile(const char* type) {
    SCOPED_TRACE(type);
    const std::string text = Vexlings::Testing::ReadSampleFile(type);
    const Json file = Json::parse(text);
    const auto records = ParseJson<std::vector<std::shared_ptr<T>>>(text);
    EXPECT_EQ(records.size(), file.size());
    std::set<std::int32_t> ids;
    // Records and JSON elements are paired by position. The count check above does not stop the
    // function, so the loop is bounded by both sizes.
    for (std::size_t i = 0; i < records.size() && i < file.size(); ++i) {
        SCOPED_TRACE(records[i]->ToString());
        EXPECT_TRUE(ids.insert(records[i]->Id()).second) << "duplicate id";
        const std::string written = ToJson(*records[i]);
        std::string why;
        // Two separate checks: this one compares with the file and finds members lost in reading
        // or writing, the next one compares two written texts and finds values that change when
        // they are read again.
        EXPECT_TRUE(Holds(Json::parse(written), file[i], "", why)) << why;
        EXPECT_EQ(ToJson(ParseJson<T>(written)), written);
    }
    return records;
}

// The player deserializer is shared between tests, so each test starts with an empty identity map
// and leaves an empty one behind. Without that, players read by one test could turn up in the
// next.
class RecordSampleDataTest : public testing::Test {
protected:
    void SetUp() override {
        Extensions::JsonSettings::SharedPlayerDeserializer().SetIdentityMap(
            std::make_shared<Vexlings::Game::Data::PlayerIdentityMap>());
    }
    void TearDown() override {
        // The logged-in player is static and would otherwise outlive the test that set it.
        AuthenticationManager::SetLoggedInPlayer(nullptr);
        Extensions::JsonSettings::SharedPlayerDeserializer().SetIdentityMap(
            std::make_shared<Vexlings::Game::Data::PlayerIdentityMap>());
    }
};

TEST_F(RecordSampleDataTest, LoggedInPlayersAnswerTheirPossessionsPricesAndOwnership) {
    // The data loader keeps the players met, friends among them.
    Vexlings::Testing::HeadlessGame game;
    // The game and its data loader are brought up before the player file is parsed; the friends
    // asked for further down come from this loader.
    Vexlings::Game::Data::GameData::Singleton();
    const auto players = CheckFile<PlayerFull>("PlayerFull");
    // The records are picked by position, so the order in the file matters: newcomer, veteran,
    // ranker. Another count ends the test before the indexing.
    ASSERT_EQ(players.size(), 3u);
    const auto& newcomer = players[0];
    const auto& veteran = players[1];
    const auto& ranker = players[2];

    // A new player: the free items, the free slots, no ranked standing.
    EXPECT_EQ(newcomer->Level(), 1);
    EXPECT_FALSE(newcomer->CurrentRankedStatus);
    EXPECT_EQ(newcomer->TotalFortressDesignSlotsOwned, Fortress::FREE_FORTRESS_DESIGN_SLOTS);
    EXPECT_EQ(newcomer->TotalFortressPurchaseSlotsOwned, Fortress::FREE_FORTRESS_UNLOCK_SLOTS);
    // The slot price and a race's current price take no player as argument; they are answered for
    // whoever is logged in, so this must come first.
    AuthenticationManager::SetLoggedInPlayer(newcomer);
    EXPECT_TRUE(Fortress::GetDesignSlotPrice().SameValue(Currency(1000, 10)));
    Race hippos;
    hippos.SetId(3);
    hippos.SetBasePrice(Currency(5000, std::nullopt));
    // Three races owned: the fourth costs more than its list price.
    EXPECT_TRUE(hippos.CurrentPrice()->SameValue(Ext::GetPriceBasedOnOwnedItems(Currency(5000, std::nullopt), 3)));
    EXPECT_FALSE(hippos.IsOwnedBy(newcomer.get()));

    // A seasoned player: owned items, a bought fortress, friends, favourites and an offer.
    AuthenticationManager::SetLoggedInPlayer(veteran);
    EXPECT_GT(veteran->Level(), 10);
    EXPECT_TRUE(hippos.IsOwnedBy(veteran.get()));
    EXPECT_TRUE(hippos.CurrentPrice()->SameValue(Currency::NotPurchaseable));
    Race lions;
    lions.SetId(5);
    lions.SetBasePrice(Currency(std::nullopt, 250));
    EXPECT_TRUE(lions.IsOwnedBy(veteran.get()));
    Race koalas;
    koalas.SetId(4);
    koalas.SetBasePrice(Currency(std::nullopt, 250));
    EXPECT_TRUE(koalas.CurrentPrice()->SameValue(Currency(std::nullopt, 250))); // gems only: unchanged
    // Owning and having created are different things: this fortress carries the owner id 1003 and
    // is not the veteran's creation, yet it counts as owned.
    Fortress bought;
    bought.SetId(9001);
    bought.OwnerId = 1003;
    EXPECT_TRUE(bought.IsOwnedBy(veteran.get()));
    EXPECT_FALSE(bought.IsCreatedByLoggedInUser());
    EXPECT_TRUE(Ext::CanBeUsedIngame(FortressSaleStatus::OnSale, false));
    EXPECT_TRUE(veteran->IsLinkedToFacebook());
    EXPECT_TRUE(veteran->SameInstalledVersion());
    const auto friends = Vexlings::Game::Data::GameData::Friends();
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]->Name(), "Ranker");
    EXPECT_EQ(friends[0]->Status(), Vexlings::PlayerStatus::Ingame);
    EXPECT_TRUE(friends[0]->CanReceiveVocalMessages());
    // Only the id is set, which is enough for the favourite to be found. Favourites are also asked
    // for by type, as with the news ids below.
    Block stone;
    stone.SetId(201);
    EXPECT_TRUE(veteran->IsFavorite(&stone));
    EXPECT_EQ(veteran->GetFavoriteIds<News>(), std::vector<std::int32_t>{3});
    ASSERT_EQ(veteran->AvailableSpecialOffers.size(), 1u);
    EXPECT_EQ(veteran->AvailableSpecialOffers[0]->Id(), 7);
    EXPECT_EQ(veteran->AvailableCrates->ToString(), "Wood: 2 | Iron: 1 | Bronze: 0 | Silver: 1 | Gold: 0");

    // A player in a ranked season, in the middle of a division promotion.
    ASSERT_TRUE(ranker->CurrentRankedStatus);
    const RankedStatus& standing = *ranker->CurrentRankedStatus;
    EXPECT_EQ(standing.Rank(), Rank::Bronze);
    EXPECT_EQ(Ext::DetermineSeasonStatus(&standing, false), RankedSeasonStatus::DivisionPromotionZone);
    // Packs the standing and unpacks it into a fresh object. Rank, division and edge fight status
    // are the parts compared after the trip.
    RankedStatus unpacked;
    Ext::DeserializeProgress(&unpacked, Ext::SerializeProgress(&standing));
    EXPECT_EQ(unpacked.Rank(), standing.Rank());
    EXPECT_EQ(unpacked.Division(), standing.Division());
    EXPECT_EQ(unpacked.EdgeFightStatus(), standing.EdgeFightStatus());
    EXPECT_EQ(ranker->AvailableTitlesCollection().Elements(),
              (std::vector<PlayerTitle>{PlayerTitle::None, PlayerTitle::Developer, PlayerTitle::Tester}));
    EXPECT_EQ(ranker->AvailableTitlesCollection().Current(), PlayerTitle::Tester);
}

TEST_F(RecordSampleDataTest, PendingAndRecentMatches) {
    const auto pending = CheckFile<PendingMatch>("PendingMatch");
    ASSERT_GE(pending.size(), 2u);
    // These two checks are about the sample itself: it has to contain a match waiting for its
    // reward and one where it is the player's turn, or those states would go untested.
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(), [](const auto& m) { return m->NeedsToBeRewarded; }));
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(), [](const auto& m) { return m->IsYourTurn; }));
    for (const auto& match : pending) {
        // Fatal inside the loop, so a match without an opponent ends the test at once.
        ASSERT_NE(match->Opponent(), nullptr);
        EXPECT_GT(match->MatchExpiryTime, match->MatchStartTime());
    }
    const auto recent = CheckFile<RecentMatch>("RecentMatch");
    ASSERT_GE(recent.size(), 2u);
    for (const auto& match : recent) {
        ASSERT_NE(match->Opponent(), nullptr);
        EXPECT_GT(match->MatchEndTime, match->MatchStartTime());
    }
    // The same opponent read twice is one object.
    EXPECT_EQ(recent[0]->Opponent()->Id(), 1003);
}

TEST_F(RecordSampleDataTest, MissionsAndNews) {
    const auto missions = CheckFile<Mission>("Mission");
    ASSERT_EQ(missions.size(), 4u);
    int daily = 0;
    for (const auto& mission : missions) {
        SCOPED_TRACE(mission->ToString());
        daily += mission->IsDaily() ? 1 : 0;
        (void)mission->CrateRewarded();
        // Each condition must be found again through its own kind. A parameter is demanded only
        // where the condition says it needs one; a parameter on other conditions is not looked at.
        for (const auto& condition : mission->Conditions) {
            MissionConditionAssignment found;
            EXPECT_TRUE(mission->TryGetCondition(condition.Condition(), found));
            if (condition.IsParameterNeeded()) {
                EXPECT_TRUE(condition.Parameter().has_value());
            }
        }
    }
    EXPECT_EQ(daily, 2);
    EXPECT_TRUE(std::any_of(missions.begin(), missions.end(), [](const auto& m) { return m->IsCompleted(); }));

    const auto news = CheckFile<News>("News");
    ASSERT_GE(news.size(), 3u);
    for (const auto& item : news) {
        SCOPED_TRACE(item->ToString());
        // A single opening square bracket left in the formatted text fails the item.
        EXPECT_EQ(item->FormattedContent().find('['), std::string::npos);
    }
    // As with the matches, the sample must include a news item with a call to action and a
    // deprecated one.
    EXPECT_TRUE(std::any_of(news.begin(), news.end(), [](const auto& n) { return n->IsCallToActionSpecified(); }));
    EXPECT_TRUE(std::any_of(news.begin(), news.end(),
                            [](const auto& n) { return n->Availability() == EntityAvailability::Deprecated; }));
}

} // namespace
