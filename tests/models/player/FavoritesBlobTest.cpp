/*
 * Checks the binary form of a player's favourites and its compressed wrapping. The body holds the
 * ids of blocks, joints, fortresses and news in that order, four bytes each with the high byte
 * first, and a zero id closes each of the first three lists. WriteBody and ReadBody handle this
 * layout, while Compress and Decompress add the deflate step. Decompress answers unreadable data
 * with an empty map and a log entry instead of an exception.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/codec/Deflate.h"
#include "models/player/FavoritesBlob.h"
#include "models/fortress/Fortress.h"
#include "models/fortress/FortressFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Vexlings::Models;
using Bytes = std::vector<std::uint8_t>;

TEST(FavoritesBlobTest, BodyLayout) {
    // Twelve zero bytes are three closing zeros, one for each of the first three lists. Reading
    // them back gives those three keys and none for news.
    EXPECT_EQ(FavoritesBlob::WriteBody({}), Bytes(12, 0));
    const FavoritesMap empty = FavoritesBlob::ReadBody(Bytes(12, 0));
    EXPECT_EQ(empty, (FavoritesMap{{FavoritableType::Block, {}}, {FavoritableType::Joint, {}}, {FavoritableType::Fortress, {}}}));

    const FavoritesMap marks{{FavoritableType::Block, {7, 9}}, {FavoritableType::News, {3}}};
    const Bytes body = FavoritesBlob::WriteBody(marks);
    // Traced in groups of four bytes: 7, 9 and 0 are the blocks, 0 the joints, 0 the fortresses,
    // and 3 the news. The news list runs to the end of the data and has no closing zero, giving 24
    // bytes.
    EXPECT_EQ(body, (Bytes{0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
    const FavoritesMap back = FavoritesBlob::ReadBody(body);
    EXPECT_EQ(back.at(FavoritableType::Block), (std::vector<std::int32_t>{7, 9}));
    EXPECT_TRUE(back.at(FavoritableType::Joint).empty());
    EXPECT_EQ(back.at(FavoritableType::News), std::vector<std::int32_t>{3});

    // Big-endian, negative ids included.
    EXPECT_EQ(FavoritesBlob::WriteBody({{FavoritableType::Joint, {0x01020304, -2}}}),
              (Bytes{0, 0, 0, 0, 1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(FavoritesBlobTest, AZeroIdIsLeftOutAndLogged) {
    Vexlings::Testing::ScopedLogCapture log;
    // A zero in the middle would read as the end of the list and push 5 into the next one, so it
    // must not be written.
    const Bytes body = FavoritesBlob::WriteBody({{FavoritableType::Fortress, {4, 0, 5}}});
    EXPECT_TRUE(log->Contains("Error: trying to serialize a favorite Fortress with ID 0"));
    // The empty block and joint lists take 8 bytes, and the fortress list has room for three ids
    // and its closing zero, another 16.
    ASSERT_EQ(body.size(), 24u); // room for the skipped id stays as padding
    EXPECT_EQ(FavoritesBlob::ReadBody(body).at(FavoritableType::Fortress), (std::vector<std::int32_t>{4, 5}));
}

TEST(FavoritesBlobTest, RoundTripThroughTheCompressedForm) {
    // The empty joint list is spelled out because reading always yields that key; without it the
    // maps would not compare equal.
    const FavoritesMap marks{{FavoritableType::Block, {101, 102}},
                             {FavoritableType::Joint, {}},
                             {FavoritableType::Fortress, {9001}},
                             {FavoritableType::News, {3, 10007}}};
    const Bytes blob = FavoritesBlob::Compress(marks);
    EXPECT_EQ(vx::InflateRaw(blob, FavoritesBlob::MaxInflatedSize), FavoritesBlob::WriteBody(marks));
    EXPECT_EQ(FavoritesBlob::Decompress(blob), marks);
    // Empty input gives a map without keys, so using at() on the result would throw, unlike on a
    // body of twelve zeros.
    EXPECT_TRUE(FavoritesBlob::Decompress({}).empty());
}

TEST(FavoritesBlobTest, APartialTailLosesOnlyItself) {
    Vexlings::Testing::ScopedLogCapture log;
    Bytes body = FavoritesBlob::WriteBody({{FavoritableType::Block, {7, 9}}, {FavoritableType::Joint, {4}}});
    // Two bytes cannot form an id. They follow the closed fortress list, where the news would
    // start, so the lists before them must come through whole.
    body.push_back(0x12);
    body.push_back(0x34);
    const FavoritesMap read = FavoritesBlob::Decompress(vx::DeflateRaw(body));
    EXPECT_EQ(read.at(FavoritableType::Block), (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(read.at(FavoritableType::Joint), std::vector<std::int32_t>{4});
    EXPECT_TRUE(log->Contains("ends with 2 stray bytes"));
}

TEST(FavoritesBlobTest, HostileOrCorruptBlobsAreRefused) {
    Vexlings::Testing::ScopedLogCapture log;
    // Two mebibytes of zeros deflate to a few kilobytes.
    const Bytes bomb = vx::DeflateRaw(Bytes(2 * FavoritesBlob::MaxInflatedSize, 0));
    // Makes sure the compressed data is small, so that the refusal below is owed to the inflated
    // size, which is twice the limit.
    ASSERT_LT(bomb.size(), 8192u);
    EXPECT_TRUE(FavoritesBlob::Decompress(bomb).empty());
    EXPECT_TRUE(FavoritesBlob::Decompress(Bytes{0xFF, 0xFF, 0xFF}).empty());
    // One entry for the oversized data and one for the bytes that are no deflate stream.
    EXPECT_EQ(log->Count("Unable to read the favorites data"), 2);
}

TEST(FavoritesBlobTest, FavouritableTypes) {
    EXPECT_EQ(FavoritesBlob::TypeOf(typeid(Block), true), FavoritableType::Block);
    EXPECT_EQ(FavoritesBlob::TypeOf(typeid(Fortress), false), FavoritableType::Fortress);
    EXPECT_EQ(FavoritesBlob::TypeOf(typeid(FortressFull), true), FavoritableType::Fortress);
    // The second argument decides whether a full fortress counts as a plain one. A race has no
    // favourite type even when it is true.
    EXPECT_EQ(FavoritesBlob::TypeOf(typeid(FortressFull), false), std::nullopt);
    EXPECT_EQ(FavoritesBlob::TypeOf(typeid(Race), true), std::nullopt);
}

} // namespace
