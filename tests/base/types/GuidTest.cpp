/*
 * Checks reading, printing, byte layout, ordering, hashing and random creation of Guid values.
 * Most tests start from Parse and compare the canonical text or another parsed value, so they rest
 * on parsing and printing being right.
 */
#include "base/types/Guid.h"

#include <gtest/gtest.h>

#include <set>

#include "base/errors/Exception.h"

namespace {

using vx::Guid;

TEST(GuidTest, ParsesEveryFormAndPrintsEachFormat) {
    // All five spell the same value: letter case and outer white space don't matter, and output is
    // in lower case.
    const char* forms[] = {"00112233-4455-6677-8899-aabbccddeeff", "00112233445566778899AABBCCDDEEFF",
                           "{00112233-4455-6677-8899-AABBCCDDEEFF}", "(00112233-4455-6677-8899-aabbccddeeff)",
                           "  00112233-4455-6677-8899-aabbccddeeff\n"};
    for (const char* text : forms) {
        Guid g = Guid::Parse(text);
        EXPECT_EQ(g.ToString(), "00112233-4455-6677-8899-aabbccddeeff") << text;
        EXPECT_EQ(g.ToString("N"), "00112233445566778899aabbccddeeff");
        EXPECT_EQ(g.ToString("B"), "{00112233-4455-6677-8899-aabbccddeeff}");
        EXPECT_EQ(g.ToString("P"), "(00112233-4455-6677-8899-aabbccddeeff)");
    }
    EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_THROW(Guid::Empty.ToString("Z"), vx::FormatException);
}

TEST(GuidTest, RejectsMalformedText) {
    // Besides wrong lengths, the rows hold a non-hex letter, a hyphen one place early with the
    // digit count still right, and a brace closed by a parenthesis.
    for (const char* bad : {"", "0011223344556677", "00112233-4455-6677-8899-aabbccddeef", "00112233-4455-6677-8899-aabbccddeefg",
                            "0011223-34455-6677-8899-aabbccddeeff", "{00112233-4455-6677-8899-aabbccddeeff)",
                            "00112233-4455-6677-8899-aabbccddeeff0"}) {
        EXPECT_THROW(Guid::Parse(bad), vx::FormatException) << bad;
        Guid g = Guid::Empty;
        EXPECT_FALSE(Guid::TryParse(bad, g)) << bad;
    }
}

TEST(GuidTest, ByteArrayUsesTheManagedOrder) {
    Guid g = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    // The first three groups are stored low byte first, so 00112233 becomes 33 22 11 00; the last
    // eight bytes keep their written order.
    std::array<std::uint8_t, 16> expected = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                             0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(g.ToByteArray(), expected);
    EXPECT_EQ(Guid(expected), g);
}

TEST(GuidTest, OrderEqualityAndHash) {
    // The first group weighs most: 1 against 0 decides before ffff in the second is reached.
    Guid a = Guid::Parse("00000001-0000-0000-0000-000000000000");
    Guid b = Guid::Parse("00000000-ffff-0000-0000-000000000000");
    EXPECT_LT(b, a);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, Guid::Parse("00000001000000000000000000000000"));
    EXPECT_EQ(std::hash<Guid>{}(a), std::hash<Guid>{}(Guid::Parse(a.ToString())));
}

TEST(GuidTest, NewGuidIsRandomVersionFour) {
    std::set<Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        Guid g = Guid::NewGuid();
        std::string text = g.ToString();
        // Index 14 starts the third group and holds the version; index 19 starts the fourth, where
        // leading bits 10 allow only 8, 9, a or b.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

} // namespace
