/*
 * Checks the hash, timestamp and byte-array functions of `Helper` against fixed values and fixed
 * error texts. Valid input is compared with exact results, mostly in both directions, so that
 * writing and reading must agree on the byte order. Refused input goes through `MessageOf`, which
 * turns the thrown exception into a text that can be compared.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "models/Helper.h"

namespace {

using Vexlings::Models::Helper;
using Bytes = Helper::Bytes;

// Only `vx::Exception` is caught; another exception type leaves the helper and fails the test by
// itself. An action that throws nothing gives "(no exception)", so a missing error shows up as an
// ordinary text mismatch.
template <class F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const vx::Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

TEST(HelperTest, HashesAreBase64DigestsAndNeedAText) {
    EXPECT_EQ(Helper::GetHash(std::string("abc")), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    // A digest of 32 bytes takes 44 Base64 characters, padding included, however long the text is.
    EXPECT_EQ(Helper::GetHash(std::string("any other text")).size(), 44u);
    EXPECT_THROW(Helper::GetHash(std::string()), vx::ArgumentNullException);
    EXPECT_THROW(Helper::GetHash(std::nullopt), vx::ArgumentNullException);
}

TEST(HelperTest, TimestampsAreBigEndianSixtyFourBitNumbers) {
    // Most significant byte first: 1 * 65536 + 2 * 256 + 3 = 66051, the decimal text expected
    // below.
    const Bytes bytes = {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03};
    EXPECT_EQ(Helper::GetLongFromTimestamp(bytes), 0x010203);
    EXPECT_EQ(Helper::GetTimestampFromLong(0x010203), bytes);
    EXPECT_EQ(Helper::GetTimestampFromLong(-1), Bytes(8, 0xFF));
    EXPECT_EQ(Helper::GetLongFromTimestamp(Bytes(8, 0xFF)), -1);
    EXPECT_EQ(Helper::GetStringFromTimestamp(bytes), "66051");
    EXPECT_EQ(Helper::GetTimestampFromString(std::string("66051")), bytes);

    // No value is not an error: the number becomes 0, while the text and the bytes stay empty.
    // Only a present array of the wrong length throws.
    EXPECT_EQ(Helper::GetLongFromTimestamp(std::nullopt), 0);
    EXPECT_EQ(Helper::GetStringFromTimestamp(std::nullopt), std::nullopt);
    EXPECT_EQ(Helper::GetTimestampFromString(std::nullopt), std::nullopt);
    EXPECT_EQ(MessageOf([] { Helper::GetLongFromTimestamp(Bytes(7)); }),
              "In order to convert a timestamp - byte array to a long integer, it must be 8-bytes long.");
    EXPECT_EQ(MessageOf([] { Helper::GetStringFromTimestamp(Bytes(9)); }),
              "In order to convert a timestamp - byte array to a string, it must be 8-bytes long.");
}

TEST(HelperTest, IntegersAreWrittenAndReadAtAMovingOffset) {
    Bytes buffer(8);
    int offset = 2;
    Helper::CopyToByteArray(0x01020304, &buffer, offset);
    EXPECT_EQ(buffer, (Bytes{0, 0, 1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(offset, 6);
    int readAt = 2;
    EXPECT_EQ(Helper::ReadInt32(&buffer, readAt), 0x01020304);
    EXPECT_EQ(readAt, 6);

    // The offset is now 6 and the buffer holds 8 bytes, so four more do not fit. The refused write
    // must leave the offset where it was.
    EXPECT_EQ(MessageOf([&] { Helper::CopyToByteArray(1, &buffer, offset); }), "Not enough room in the destination array");
    EXPECT_EQ(offset, 6);
    EXPECT_EQ(MessageOf([&] { Helper::CopyToByteArray(1, nullptr, offset); }), "Destination array cannot be null");
    EXPECT_EQ(MessageOf([&] { Helper::ReadInt32(&buffer, offset); }), "Out of array bounds");
    EXPECT_EQ(MessageOf([&] { Helper::ReadInt32(nullptr, offset); }), "Array cannot be null");
    int negative = -1;
    EXPECT_EQ(MessageOf([&] { Helper::ReadInt32(&buffer, negative); }), "Out of array bounds");
}

} // namespace
