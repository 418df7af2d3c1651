/*
 * Checks StaticDataCollections, the reply that carries lists of static records together with a
 * version number. Reading and writing are not symmetric: the version is read from one member name
 * and written under another. The tests also cover the count of records, lists that are absent, and
 * the check for types that belong to static data.
 */
#include <gtest/gtest.h>

#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/news/News.h"
#include "models/player/Player.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/StaticDataCollections.h"
#include "models/staticdata/Weapon.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Extensions::ParseJson;

TEST(StaticDataCollectionsTest, AReplyCountsItsListsAndTakesItsVersionFromTheVersionMember) {
    const auto reply = ParseJson<StaticDataCollections>(R"({
        "blocks": [{"id": 101, "rowVersion": 5}, {"id": 102}, {"id": 103}],
        "skins": [{"id": 10}, {"id": 20}],
        "races": [],
        "StaticDataVersion": 7,
        "version": 42})");
    // Three blocks, two skins and an empty list of races make 5; lists that are absent add
    // nothing.
    EXPECT_EQ(reply.TotalRecordsCount(), 5);
    // The 7 under "StaticDataVersion" is passed over in favour of the 42 under "version".
    EXPECT_EQ(reply.StaticDataVersion(), 42);
    ASSERT_TRUE(reply.Blocks.has_value());
    EXPECT_EQ((*reply.Blocks)[0]->Id(), 101);
    EXPECT_EQ((*reply.Blocks)[0]->RowVersion(), 5);
    // An empty list is there; a list the reply leaves out is not.
    EXPECT_TRUE(reply.Races.has_value());
    EXPECT_FALSE(reply.Banners.has_value());
    EXPECT_FALSE(reply.News.has_value());
}

TEST(StaticDataCollectionsTest, TheStoredVersionMemberIsNeverReadAndTheVersionOnlyGrows) {
    EXPECT_EQ(ParseJson<StaticDataCollections>(R"({"StaticDataVersion": 7})").StaticDataVersion(), 0);
    // The member name is matched without regard to case.
    EXPECT_EQ(ParseJson<StaticDataCollections>(R"({"VERSION": 9})").StaticDataVersion(), 9);

    StaticDataCollections local(30);
    EXPECT_EQ(local.TotalRecordsCount(), 0);
    // Written, the version is the one member "StaticDataVersion"; "version" is only read.
    const std::string written = Vexlings::Models::Extensions::ToJson(local);
    EXPECT_NE(written.find("\"StaticDataVersion\":30"), std::string::npos) << written;
    // The quotes are part of the search, so the ending of "StaticDataVersion" does not count as a
    // match.
    EXPECT_EQ(written.find("\"Version\""), std::string::npos) << written;
    // A lower number is ignored without an error, so a late, older version cannot set the record
    // back.
    local.IncreaseStaticDataVersion(20);
    EXPECT_EQ(local.StaticDataVersion(), 30);
    local.IncreaseStaticDataVersion(31);
    EXPECT_EQ(local.StaticDataVersion(), 31);
}

TEST(StaticDataCollectionsTest, OnlyTheThirteenRecordTypesAreStaticData) {
    EXPECT_TRUE(StaticDataCollections::IsTypeRelevantToStaticData(typeid(Block)));
    EXPECT_TRUE(StaticDataCollections::IsTypeRelevantToStaticData(typeid(News)));
    EXPECT_TRUE(StaticDataCollections::IsTypeRelevantToStaticData(typeid(Weapon)));
    EXPECT_FALSE(StaticDataCollections::IsTypeRelevantToStaticData(typeid(FortressFull)));
    EXPECT_FALSE(StaticDataCollections::IsTypeRelevantToStaticData(typeid(Player)));
}

} // namespace
