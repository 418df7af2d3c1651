/*
 * Checks the full player profile: its JSON form, the lookup of owned ids by entity type, the
 * titles to choose from, the friends list and the favourites blob. The JSON cases parse a text,
 * look at the fields and search what ToJson writes, so both directions are covered. Input keys may
 * be camelCase or PascalCase, while the output is PascalCase. Only the friends case needs a
 * HeadlessGame, because it reads GameData and the game log; the others work on plain PlayerFull
 * values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/NavigableCollection.h"
#include "data/GameData.h"
#include "tests/support/HeadlessGame.h"
#include "models/json/Json.h"
#include "base/codec/Base64.h"
#include "models/fortress/Fortress.h"
#include "models/fortress/FortressFull.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerIdentityMap.h"
#include "models/player/PlayerDeserializer.h"
#include "models/json/JsonSettings.h"
#include "models/staticdata/Banner.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/ColorSet.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "utils/settings/GlobalSettings.h"

namespace {

using Vexlings::Models::PlayerFull;
using Vexlings::Models::Extensions::JsonReadException;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;

TEST(PlayerFullTest, TheProfileCarriesTheServersGlobalSettings) {
    const auto player = ParseJson<std::shared_ptr<PlayerFull>>(R"({
        "id": 8, "name": "Me", "experiencePoints": 1200,
        "globalSettings": {
            "staticDataVersionAvailable": 77,
            "fortress": { "defaultFortressHeight": 3.5 },
            "timeBetweenManualAds": "00:15:00"
        }
    })");
    // The result is a pointer here, so it is asserted: an EXPECT would go on after a failure and
    // dereference null.
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Id(), 8);
    EXPECT_EQ(player->ExperiencePoints, 1200);
    ASSERT_NE(player->GlobalSettings, nullptr);
    EXPECT_EQ(player->GlobalSettings->StaticDataVersionAvailable, 77);
    EXPECT_EQ(player->GlobalSettings->Fortress.DefaultFortressHeight, 3.5f);
    // The text reads as hours, minutes and seconds, in the same order as the TimeSpan arguments.
    EXPECT_EQ(player->GlobalSettings->TimeBetweenManualAds, vx::TimeSpan(0, 15, 0));

    const std::string text = ToJson(*player);
    // The searched text runs from the key over the opening brace to the first member, so it also
    // fixes that the version is written first among the settings.
    EXPECT_NE(text.find(R"("GlobalSettings":{"StaticDataVersionAvailable":77,)"), std::string::npos) << text;
    EXPECT_EQ(ParseJson<PlayerFull>(text).GlobalSettings->TimeBetweenManualAds, vx::TimeSpan(0, 15, 0));

    // A profile without them leaves none, and writes none.
    const auto bare = ParseJson<PlayerFull>(R"({"Id":9})");
    EXPECT_EQ(bare.GlobalSettings, nullptr);
    EXPECT_EQ(ToJson(bare).find("GlobalSettings"), std::string::npos);

    // A value that cannot be read deep in the document is reported with the dotted path from the
    // root, so the path names the outer object as well as the member. Reaching ADD_FAILURE means
    // that "soon" was accepted as a time span.
    try {
        ParseJson<PlayerFull>(R"({"GlobalSettings":{"TimeBetweenManualAds":"soon"}})");
        ADD_FAILURE() << "no exception";
    } catch (const JsonReadException& e) {
        EXPECT_EQ(e.Path(), "GlobalSettings.TimeBetweenManualAds");
    }
}

// GetPossessions hands out a reference to the member list itself. The checks compare addresses,
// since equal contents would also pass for a copy or for another list that happens to be empty.
TEST(PlayerFullTest, PossessionsByEntityType) {
    PlayerFull player;
    player.UnlockedRacesIds = {1, 3};
    player.UnlockedFortressesIds = {9001};
    EXPECT_EQ(&player.GetPossessions(typeid(Vexlings::Models::Race)), &player.UnlockedRacesIds);
    // The full and the plain fortress type lead to the same list.
    EXPECT_EQ(&player.GetPossessions(typeid(Vexlings::Models::FortressFull)), &player.UnlockedFortressesIds);
    EXPECT_EQ(&player.GetPossessions(typeid(Vexlings::Models::Fortress)), &player.UnlockedFortressesIds);
    // A type_info cannot be copied, so each row holds a reference. The objects typeid yields last
    // until the program ends, so the references stay valid.
    const struct {
        const std::type_info& type;
        const std::vector<std::int32_t>* list;
    } rows[] = {{typeid(Vexlings::Models::Block), &player.UnlockedBlocksIds},
                {typeid(Vexlings::Models::Joint), &player.UnlockedJointsIds},
                {typeid(Vexlings::Models::Skin), &player.UnlockedSkinsIds},
                {typeid(Vexlings::Models::Weapon), &player.UnlockedWeaponsIds},
                {typeid(Vexlings::Models::Banner), &player.UnlockedBannersIds},
                {typeid(Vexlings::Models::ColorSet), &player.UnlockedColorSetsIds}};
    for (const auto& row : rows) EXPECT_EQ(&player.GetPossessions(row.type), row.list) << row.type.name();
    // The live list: a change shows at once.
    player.GetPossessions(typeid(Vexlings::Models::Race)).push_back(4);
    EXPECT_EQ(player.UnlockedRacesIds.size(), 3u);
    try {
        // No list belongs to materials, so the lookup throws instead of returning an empty list.
        // The message carries the bare class name, without its namespaces.
        player.GetPossessions(typeid(Vexlings::Models::Material));
        ADD_FAILURE() << "no exception";
    } catch (const vx::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Players don't own 'Material' entities");
    }
}

TEST(PlayerFullTest, TitlesToChooseFrom) {
    PlayerFull player;
    player.AvailableTitles = Vexlings::Models::PlayerTitle::Tester | Vexlings::Models::PlayerTitle::Patron;
    player.Title = Vexlings::Models::PlayerTitle::Tester;
    auto& titles = player.AvailableTitlesCollection();
    using T = Vexlings::Models::PlayerTitle;
    // The mask is split into single titles, with None at the head although it was not put into the
    // mask. The order is not that of the expression: Tester | Patron gives None, Patron, Tester.
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(titles.Elements(), (std::vector<T>{T::None, T::Patron, T::Tester}));
    EXPECT_EQ(titles.Current(), T::Tester);
    // Tester is the last of the three, so the step after it wraps around to the first.
    EXPECT_EQ(titles.Next(), T::None);
    EXPECT_EQ(&player.AvailableTitlesCollection(), &titles); // built once
    // A copy builds its own.
    const PlayerFull copy = player;
    EXPECT_EQ(copy.AvailableTitlesCollection().Current(), T::Tester);
}

TEST(PlayerFullTest, FacebookLinkAndFriendsFromTheKnownPlayers) {
    Vexlings::Testing::HeadlessGame game;
    // Without the data loader there are no known players to take friends from.
    EXPECT_TRUE(Vexlings::Game::Data::GameData::Friends().empty());
    EXPECT_TRUE(game.Log().Contains("Cannot obtain friends list since GameData is not initialized yet"));
    // GameData has to exist before the profile is parsed: the friends below are asked from
    // GameData, yet only this JSON names them.
    Vexlings::Game::Data::GameData::Singleton();
    const auto player = ParseJson<PlayerFull>(R"({
        "id": 1, "externalLogins": 3, "isLinkedToFacebook": false,
        "friends": [{"id": 30, "name": "Ada", "friendship": 4}, {"id": 20, "name": "Bo", "friendship": 2},
                    {"id": 40, "name": "Cy", "friendship": 1}]
    })");
    // The input says false, so the flag cannot come from its own JSON key; the login data beside
    // it decides.
    EXPECT_TRUE(player.IsLinkedToFacebook());
    EXPECT_NE(ToJson(player).find(R"("IsLinkedToFacebook":true)"), std::string::npos);
    const auto friends = Vexlings::Game::Data::GameData::Friends();
    // Cy, with friendship 1, is left out, while the values 4 and 2 both count. Bo comes before
    // Ada, so the result follows neither the JSON order nor the names. The size is asserted
    // because the next lines index into the list.
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]->Name(), "Bo");
    EXPECT_EQ(friends[1]->Name(), "Ada");
    EXPECT_EQ(friends[1], Vexlings::Game::Data::GameData::GetOpponent(30)); // the one object of that player
}

TEST(PlayerFullTest, TheFavouritesBlobTravelsAsBase64) {
    PlayerFull player;
    // The blob is binary: a compressed map from a favourite type to its ids, here the single block
    // 7.
    player.FavoriteElementsData = Vexlings::Models::FavoritesBlob::Compress({{Vexlings::Models::FavoritableType::Block, {7}}});
    const std::string text = ToJson(player);
    EXPECT_NE(text.find(R"("FavoriteElementsData":")" + vx::Base64Encode(player.FavoriteElementsData) + "\""),
              std::string::npos);
    const auto back = ParseJson<PlayerFull>(text);
    EXPECT_EQ(back.FavoriteElementsData, player.FavoriteElementsData);
    EXPECT_EQ(back.GetFavoriteIds<Vexlings::Models::Block>(), std::vector<std::int32_t>{7});
    // An empty blob leaves the key out altogether.
    EXPECT_EQ(ToJson(PlayerFull()).find("FavoriteElementsData"), std::string::npos);
    try {
        // The space and the exclamation mark lie outside the Base64 alphabet. The key is camelCase
        // here but the reported path is PascalCase, so the path uses the member's name and not the
        // spelling of the input.
        ParseJson<PlayerFull>(R"({"favoriteElementsData": "not base64!"})");
        ADD_FAILURE() << "no exception";
    } catch (const JsonReadException& e) {
        EXPECT_EQ(e.Path(), "FavoriteElementsData");
    }
}

} // namespace
