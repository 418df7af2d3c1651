/*
 * Checks enums declared through macros that list their items: values turned into text, text read
 * back, names and values listed, and flags combined. Plain and flags enums over several underlying
 * types are declared first, and tables of cases then run against them. Printing and parsing share
 * one notation, so Head with Legs prints as "Head, Legs" and that text parses to 5.
 */
#include "base/types/Enum.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace EnumTestTypes {

// An item without a value takes the previous one plus one, so Rainy is 1 and Foggy 5, with 2 and 3
// undeclared. Stormy and Thunder share 4 to show which name wins. In Parts, Upper is Head and Body
// together (1 + 2 = 3) and All has every bit set; Bits has no name for zero.
VX_ENUM(Weather, std::uint8_t, Sunny, Rainy, (Stormy, 4), (Thunder, 4), Foggy)
VX_ENUM(Offset, std::int16_t, (Back, -2), (Here, 0), (Ahead, 3))
VX_FLAGS_ENUM(Parts, int, (None, 0), (Head, 1), (Body, 2), (Legs, 4), (Upper, 3), (All, -1))
VX_FLAGS_ENUM(Bits, std::uint8_t, (A, 1), (B, 2), (C, 8))

struct Holder {
    VX_FLAGS_ENUM_IN_CLASS(Mode, std::uint16_t, (Off, 0), (Read, 1), (Write, 2));
};

// Pastes a prefix onto 0 to 15, giving sixteen items for each use.
#define VX_TEST_ITEMS_16(p)                                                                                     \
    p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9, p##10, p##11, p##12, p##13, p##14, p##15
// Five uses make 80 items, numbered from A0 = 0 to E15 = 79, so 80 is the first value without a
// name.
VX_ENUM(Wide, std::int32_t, VX_TEST_ITEMS_16(A), VX_TEST_ITEMS_16(B), VX_TEST_ITEMS_16(C), VX_TEST_ITEMS_16(D),
        VX_TEST_ITEMS_16(E))
#undef VX_TEST_ITEMS_16

} // namespace EnumTestTypes

namespace {

using namespace EnumTestTypes;

TEST(EnumTest, ToStringFollowsTheManagedRules) {
    struct Case {
        std::string actual, expected;
    };
    // An exact name wins, then flags are split into declared values, and otherwise the number is
    // printed. For 7, Legs (4) is taken first and Upper (3) covers the rest. For 17, Head leaves
    // 16 uncovered, so the whole value prints as "17" and not as a partial list.
    const Case cases[] = {
        {ToString(Weather::Rainy), "Rainy"},
        {ToString(Weather::Foggy), "Foggy"},                     // one more than the previous value: 5
        {ToString(static_cast<Weather>(4)), "Stormy"},           // first declared of a shared value
        {ToString(static_cast<Weather>(200)), "200"},
        {ToString(Offset::Back), "Back"},
        {ToString(static_cast<Offset>(-7)), "-7"},
        {ToString(Parts::None), "None"},
        {ToString(Parts::Head | Parts::Legs), "Head, Legs"},
        {ToString(Parts::Head | Parts::Body), "Upper"},           // exact name first
        {ToString(Parts::Upper | Parts::Legs), "Upper, Legs"},    // largest taken first, listed ascending
        {ToString(static_cast<Parts>(16)), "16"},                 // undeclared bit
        {ToString(static_cast<Parts>(17)), "17"},
        {ToString(Parts::All), "All"},
        {ToString(~Parts::Head), "-2"},
        {ToString(static_cast<Bits>(0)), "0"},                    // no zero name
        {ToString(Bits::A | Bits::B | Bits::C), "A, B, C"},
        {ToString(static_cast<Bits>(255)), "255"},
        {ToString(Holder::Mode::Read | Holder::Mode::Write), "Read, Write"},
        {ToString(Wide::E15), "E15"},
        {ToString(static_cast<Wide>(80)), "80"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(EnumTest, ParseAcceptsNamesListsAndNumbers) {
    struct Case {
        const char* text;
        bool ignoreCase;
        bool ok;
        int value;
    };
    // Spaces around a name are dropped, but one empty piece, as in "Head,,Body", fails the whole
    // list. A list adds up its flags: 1 + 2 + 4 = 7.
    const Case cases[] = {
        {"Head", false, true, 1},
        {"  Legs ", false, true, 4},
        {"Head, Legs", false, true, 5},
        {" Head ,Body , Legs", false, true, 7},
        {"head", false, false, 0},
        {"head, LEGS", true, true, 5},
        {"12", false, true, 12},          // numbers need not be declared
        {" -1 ", false, true, -1},
        {"+3", false, true, 3},
        {"Head,", false, false, 0},
        {"Head,,Body", false, false, 0},
        {"", false, false, 0},
        {"   ", false, false, 0},
        {"Hea d", false, false, 0},
        {"99999999999", false, false, 0}, // beyond int
        {"1x", false, false, 0},
    };
    for (const Case& c : cases) {
        Parts parsed = Parts::None;
        EXPECT_EQ(TryParse(c.text, parsed, c.ignoreCase), c.ok) << c.text;
        // The 0 in failing rows is only a filler: what TryParse leaves in parsed after a failure
        // isn't checked.
        if (c.ok) {
            EXPECT_EQ(vx::ToUnderlying(parsed), c.value) << c.text;
        }
    }
}

TEST(EnumTest, ParseRespectsTheUnderlyingRange) {
    Bits bits{};
    // Numbers must fit the underlying type, 0 to 255 for Bits and -32768 to 32767 for Offset; one
    // step outside fails instead of wrapping round.
    EXPECT_TRUE(vx::TryParseEnum<Bits>("255", bits));
    EXPECT_EQ(vx::ToUnderlying(bits), 255);
    EXPECT_FALSE(vx::TryParseEnum<Bits>("256", bits));
    EXPECT_FALSE(vx::TryParseEnum<Bits>("-1", bits));
    Offset offset{};
    EXPECT_TRUE(vx::TryParseEnum<Offset>("-32768", offset));
    EXPECT_FALSE(vx::TryParseEnum<Offset>("32768", offset));
    EXPECT_FALSE(vx::TryParseEnum<Offset>("-32769", offset));
    // Minus zero fits an unsigned type, so a minus sign alone is no reason to refuse.
    EXPECT_TRUE(vx::TryParseEnum<Bits>("-0", bits));
    EXPECT_EQ(vx::ToUnderlying(bits), 0);
    EXPECT_EQ(vx::ParseEnum<Offset>("ahead", true), Offset::Ahead);
    // Failure throws here: unknown or blank text is an ArgumentException, while a number out of
    // range is an OverflowException.
    EXPECT_THROW(vx::ParseEnum<Offset>("ahead"), vx::ArgumentException);
    EXPECT_THROW(vx::ParseEnum<Offset>(" "), vx::ArgumentException);
    EXPECT_THROW(vx::ParseEnum<Bits>("300"), vx::OverflowException);
    // Every name reads back as its value.
    for (Wide w : vx::GetValues<Wide>()) EXPECT_EQ(vx::ParseEnum<Wide>(ToString(w)), w);
}

TEST(EnumTest, ReflectionListsDeclarationOrder) {
    auto values = vx::GetValues<Weather>();
    // Shared values are listed once per name: five entries for four distinct values.
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[2], Weather::Stormy);
    EXPECT_EQ(vx::ToUnderlying(values[4]), 5);
    EXPECT_EQ(vx::GetNames<Weather>()[3], "Thunder");
    EXPECT_EQ(vx::GetValues<Wide>().size(), 80u);
    EXPECT_EQ(vx::EnumTraits<Parts>::Name(), "Parts");
    static_assert(vx::EnumTraits<Parts>::isFlags && !vx::EnumTraits<Weather>::isFlags);
    static_assert(vx::EnumTraits<Holder::Mode>::isFlags);
    EXPECT_TRUE(vx::IsDefined(Parts::Upper));
    // Only a single declared value counts: 3 is Upper, but 5 is a mere combination, even though
    // both its bits have names.
    EXPECT_FALSE(vx::IsDefined(Parts::Head | Parts::Legs));
    EXPECT_FALSE(vx::IsDefined(static_cast<Weather>(3)));
}

TEST(EnumTest, FlagOperators) {
    Parts p = Parts::Head;
    p |= Parts::Legs;
    EXPECT_TRUE(vx::HasFlag(p, Parts::Legs));
    // All bits of the flag must be set: 5 & 3 is 1, not 3. None asks for no bits, so it is
    // contained.
    EXPECT_FALSE(vx::HasFlag(p, Parts::Upper));
    EXPECT_TRUE(vx::HasFlag(p, Parts::None));
    // 5 & -2 leaves 4, and 4 ^ 3 below then gives 7.
    p &= ~Parts::Head;
    EXPECT_EQ(p, Parts::Legs);
    p ^= Parts::Upper;
    EXPECT_EQ(p, Parts::Upper | Parts::Legs);
    constexpr Bits b = Bits::A | Bits::C;
    static_assert((b & Bits::C) == Bits::C);
}

} // namespace
