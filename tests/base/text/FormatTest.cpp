/*
 * Pins the exact text that composite formatting produces for numbers, text, enums, objects and
 * library types, and the errors it raises for bad format strings. Most tests build a table of
 * finished strings and hand it to one shared checker, which reports mismatches by row index. Error
 * tests call the formatter inside the assertion instead, so that the exception is caught there.
 * The small types in the named namespace exercise the different ways a user type can supply its
 * own text.
 */
#include "base/text/Format.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "base/errors/Exception.h"
#include "base/math/Decimal.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "base/types/Guid.h"

namespace fmttest {

// The values differ from the enumerators' positions, so a row that prints 5 or 00000002 proves
// that the number was used and not an index.
enum class Weapon : int { Cannon = 2, Mortar = 5 };
// Sits in the enum's own namespace, where argument-dependent lookup can find it. With no specifier
// Format prints this name; with D or X it prints the underlying number.
std::string ToString(Weapon w) { return w == Weapon::Cannon ? "Cannon" : "Mortar"; }

// Has no ToString, so Format falls back to the number. The one-byte underlying type also shows
// that 7 comes out as a digit and not as a character.
enum class Plain : std::uint8_t { A = 7 };

struct Named {
    std::string ToString() const { return "named"; }
};

struct WithFormat {
    // Echoes the specifier, so a test sees exactly what arrived after the colon: "{0:abc}" gives
    // "fmt[abc]".
    std::string ToString(std::string_view format) const { return "fmt[" + std::string(format) + "]"; }
};

} // namespace fmttest

namespace {

using vx::Format;

// The text is already formatted when a row is built. An exception from one Format call therefore
// ends the test before any row of that table is compared, so throwing cases do not belong here.
struct Case {
    std::string got;
    std::string_view want;
};

void Check(const std::vector<Case>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Rows carry no name, so the trace gives the zero-based index to count to in the table.
        // EXPECT_EQ lets the loop go on, and one run shows every wrong row.
        SCOPED_TRACE(testing::Message() << "case " << i << ": expected " << cases[i].want);
        EXPECT_EQ(cases[i].got, cases[i].want);
    }
}

// G precision counts significant digits and also decides the notation: the exponent form starts
// once the decimal exponent, after rounding, reaches the precision. With G5, 99999.5 rounds to
// 100000, whose exponent 5 is not below 5, so it prints 1E+05. With G9, 123456789.0f has exponent
// 8 and stays plain. Small values switch between 0.0001, which stays plain, and 0.00001, which
// prints 1E-05.
TEST(FormatFloatTest, GeneralAndRoundTrip) {
    // Infinities and NaN have no digits, so they print as words whatever the precision; only the
    // sign of infinity shows.
    const float inf = std::numeric_limits<float>::infinity();
    // Default text keeps the plain form longer for double than for float: 1e16 is written out,
    // while 1e9f already becomes 1E+09. A lower-case specifier gives a lower-case exponent, as in
    // 1e+20 for "r".
    Check({
        // G9 gives nine digits of the float's own value.
        {Format("{0:G9}", 0.1f), "0.100000001"},
        {Format("{0:G9}", 1.0f), "1"},
        {Format("{0:G9}", 123.456f), "123.456001"},
        {Format("{0:G9}", -0.000123f), "-0.000123000005"},
        {Format("{0:G9}", 1e10f), "1E+10"},
        {Format("{0:G9}", std::numeric_limits<float>::max()), "3.40282347E+38"},
        {Format("{0:G9}", std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {Format("{0:G9}", inf), "Infinity"},
        {Format("{0:G9}", -inf), "-Infinity"},
        {Format("{0:G9}", 0.00001f), "9.99999975E-06"},
        {Format("{0:G12}", 1.0 / 3), "0.333333333333"},
        {Format("{0:G17}", 0.1), "0.10000000000000001"},
        // Rounded half away from zero on the exact value: exact ties go up, a value a hair below
        // one (whose shorter roundings read as a tie) goes down, and a carry may add a digit.
        {Format("{0:G2}", 0.125), "0.13"},
        {Format("{0:G1}", 2.5), "3"},
        {Format("{0:G2}", -0.125), "-0.13"},
        {Format("{0:G2}", 0.12499999999999999), "0.12"},
        {Format("{0:G3}", 1.0049999999999999), "1"},
        {Format("{0:G4}", 9.99961), "10"},
        {Format("{0:G9}", 0.99999999949999996), "0.999999999"},
        {Format("{0:G9}", 0.99999999951), "1"},
        // The same rules at the edges of the sizes whose digits come straight from the binary
        // significand, and past them.
        {Format("{0:G3}", 9.995), "9.99"},
        {Format("{0:G3}", 9.9951), "10"},
        {Format("{0:G9}", 999999999.5), "1E+09"},
        {Format("{0:G9}", 123456789.0f), "123456792"},
        {Format("{0:G9}", 1.5e-14f), "1.49999997E-14"},
        {Format("{0:G17}", 9.87654321e-7), "9.8765432100000009E-07"},
        {Format("{0:G17}", 12345678901234567.0), "12345678901234568"},
        {Format("{0:G17}", 123456789012345678.0), "1.2345678901234568E+17"},
        {Format("{0:G9}", std::numeric_limits<float>::denorm_min()), "1.40129846E-45"},
        {Format("{0:G5}", 99999.5), "1E+05"},
        {Format("{0:G}", 0.1f), "0.1"},
        {Format("{0:R}", 0.1), "0.1"},
        // Default text: the shortest digits that read back as the same value.
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
        {Format("{0}", 1e21), "1E+21"},
        {Format("{0}", 1e16), "10000000000000000"},
        {Format("{0}", 1e17), "1E+17"},
        {Format("{0}", 1e7f), "10000000"},
        {Format("{0}", 1e9f), "1E+09"},
        {Format("{0}", 0.0001), "0.0001"},
        {Format("{0}", 0.00001), "1E-05"},
        {Format("{0}", -0.0), "-0"},
        {Format("{0}", -0.0f), "-0"},
        {Format("{0}", 2.5), "2.5"},
        {Format("{0}", 123456789.0f), "123456790"},
        {Format("{0}", 1e-45f), "1E-45"},
        {Format("{0}", 5e-324), "5E-324"},
        {Format("{0:r}", 1e20), "1e+20"},
    });
}

// Digits after the letter count decimals here, not significant digits. Without them F, N and P use
// two and E uses six. E writes at least three exponent digits, P multiplies by 100 before it
// rounds (0.125 with P0 is 12.5, then 13), and a negative value that rounds to zero keeps its
// sign, as in -0.0.
TEST(FormatFloatTest, StandardFormatsRoundTheExactValueHalfAwayFromZero) {
    Check({
        {Format("{0:F2}", 2.345), "2.35"}, // the double is 2.34500000000000019...
        {Format("{0:F2}", 1.005), "1.00"}, // the double is 1.00499999999999989...
        {Format("{0:F2}", 0.125), "0.13"}, // exactly half
        {Format("{0:F0}", 2.5), "3"},
        {Format("{0:F0}", -2.5), "-3"},
        {Format("{0:F}", 3.0), "3.00"},
        {Format("{0:F1}", -0.04), "-0.0"},
        {Format("{0:N}", 1234567.891), "1,234,567.89"},
        {Format("{0:N0}", 999.5), "1,000"},
        {Format("{0:N2}", -1234.565), "-1,234.57"},
        {Format("{0:E2}", 1234.5678), "1.23E+003"},
        {Format("{0:e}", 0.00012345), "1.234500e-004"},
        {Format("{0:E0}", 5.0), "5E+000"},
        {Format("{0:P}", 0.125), "12.50 %"},
        {Format("{0:P0}", 0.125), "13 %"},
        {Format("{0:P1}", -0.5), "-50.0 %"},
        {Format("{0:F3}", std::numeric_limits<double>::infinity()), "Infinity"},
    });
}

// The section of a pattern is chosen after scaling and rounding: 0.001 with a percent sign becomes
// 0.1, rounds to 0 and takes the third section. A negative section supplies its own minus sign, so
// -0.25 prints -25% with one dash, while a pattern with a single section gets the dash from the
// value.
TEST(FormatFloatTest, CustomFormatsRoundFifteenDigitsHalfUp) {
    // Custom formats see 15 significant digits of a double (7 of a float), then round half up at
    // the last placeholder, so 1.005 gives "1.01" here but "1.00" with F2.
    Check({
        {Format("{0:0.00}", 2.345), "2.35"},
        {Format("{0:0.00}", 1.005), "1.01"},
        {Format("{0:0.00}", 0.125f), "0.13"},
        {Format("{0:0}", 2.5), "3"},
        {Format("{0:0}", 0.4999), "0"},
        {Format("{0:0}", -0.4), "-0"}, // floating-point values keep the sign of a rounded-away zero
        {Format("{0:0.0}", 7.25f), "7.3"},
        {Format("{0:0.##}", 2.0), "2"},
        {Format("{0:0.##}", 2.456), "2.46"},
        {Format("{0:0.#}", 0.05), "0.1"},
        {Format("{0:#,##0}", -1234.5), "-1,235"},
        {Format("{0:#,##0.##}", 1234.5), "1,234.5"},
        {Format("{0:##,##0}", 1234567.891), "1,234,568"},
        {Format("{0:0%}", 0.125), "13%"},
        {Format("{0:0.0%}", 0.1234), "12.3%"},
        {Format("{0:+0%;-0%;no change}", -0.25), "-25%"},
        {Format("{0:+0%;-0%;no change}", 0.001), "no change"}, // rounds to zero: the zero section
        {Format("{0: +0%;-0%;no change}", 0.1), " +10%"},
        {Format("{0:0.00000000000}", 1.0 / 3), "0.33333333333"},
        {Format("{0:0.00E+00}", 12345.0), "1.23E+04"},
        {Format("{0:0.0e0}", 0.00123), "1.2e-3"},
    });
}

// X shows the two's complement at the width of the argument's own type, so -1 gives eight digits
// as int, four as int16_t and sixteen as int64_t. Widening the argument before formatting would
// change the text. D pads the digits and leaves the sign out of the count: -7 with D3 is -007. The
// smallest int64_t is listed because its magnitude does not fit in the same type.
TEST(FormatIntegerTest, StandardFormats) {
    Check({
        {Format("{0}", 0), "0"},
        {Format("{0}", -42), "-42"},
        {Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Format("{0}", std::uint8_t{200}), "200"},
        {Format("{0:D5}", 42), "00042"},
        {Format("{0:D3}", -7), "-007"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x8}", 255), "000000ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:X}", std::int16_t{-1}), "FFFF"},
        {Format("{0:X}", std::int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N}", 1234), "1,234.00"},
        {Format("{0:F1}", -3), "-3.0"},
        {Format("{0:G2}", 12345), "1.2E+04"},
        {Format("{0:E1}", 150), "1.5E+002"},
        {Format("{0:P1}", 1), "100.0 %"},
    });
}

// Commas right after the last digit placeholder divide by 1000 apiece: "0,," turns 1234567890 into
// 1234.56789, which rounds to 1235. A zero shows no digit under "#" alone, so that row is empty.
// In "+0,-0" the two zeros are one number split by a literal dash, so 1 fills them as 0 and 1.
TEST(FormatIntegerTest, CustomFormats) {
    Check({
        {Format("{0:00}", 7), "07"},
        {Format("{0:00}", 123), "123"},
        {Format("{0:000}", 5), "005"},
        {Format("{0:0}", -3), "-3"},
        {Format("{0:#,##0}", 1234567), "1,234,567"},
        {Format("{0:#,##0}", 0), "0"},
        {Format("{0:#,##0.00}", 1234567), "1,234,567.00"},
        {Format("{0:+0;-0;zero}", 5), "+5"},
        {Format("{0:+0;-0;zero}", -5), "-5"},
        {Format("{0:+0;-0;zero}", 0), "zero"},
        {Format("{0:0;(0)}", -5), "(5)"},
        {Format("{0:0;;zero}", -5), "-5"}, // an empty negative section uses the first one
        {Format("{0:0' pts'}", 3), "3 pts"},
        {Format("{0:\\#0}", 5), "#5"},
        {Format("{0:0\"%\"}", 5), "5%"}, // a quoted percent sign does not scale
        {Format("{0:0,,}", 1234567890), "1235"},
        {Format("{0:#}", 0), ""},
        // A group separator followed by a literal dash still turns grouping on.
        {Format("{0:+0,-0}", 1), "+0-1"},
        {Format("{0:+0,-0}", -1), "-+0-1"},
    });
}

// A positive width pads on the left and a negative one on the right; a text longer than the width
// is kept whole. Braces pair up from the left, so "{{{0}}}" reads as a literal brace, an item and
// a literal brace. Spaces may surround the width, as in "{0 , 4 :00}".
TEST(FormatCompositeTest, ItemsAlignmentAndEscapes) {
    // An empty optional and null text print as nothing, but their item still counts as supplied,
    // so the separators around them remain.
    std::optional<int> none;
    std::optional<double> some = 1.5;
    const char* nullText = nullptr;
    // char* and const char* are different types to a template, so the null case is tried with
    // both.
    char* mutableNull = nullptr;
    Check({
        {Format("{0:G9} {1,5:0.00}", 0.5f, 3.14159), "0.5  3.14"},
        {Format("{0,5}|{0,-5}|", 42), "   42|42   |"},
        {Format("{0,2}", "long text"), "long text"},
        {Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"}, // alignment counts characters, not bytes
        {Format("{{{0}}} }} {{", 1), "{1} } {"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("plain text only"), "plain text only"},
        {Format("x = {0}; y = {1}.{{ end", 1, 2), "x = 1; y = 2.{ end"},
        {Format("{0}", "{1}"), "{1}"}, // arguments are never format strings
        {Format("no items"), "no items"},
        {Format("{0} {1} {2}", true, false, 'c'), "True False c"},
        {Format("{0}|{1}|{2:0.00}|{3}", none, nullText, some, mutableNull), "||1.50|"},
        {Format("{0}{1}", std::string("s"), std::string_view("v")), "sv"},
        {Format("{0 , 4 :00}", 3), "  03"},
    });
}

// A shared pointer prints the object it points to, and an empty one prints nothing. Specifiers
// pass through to the library types, where the same letter can mean different things: N groups
// thousands for a Decimal but selects 32 digits without dashes for a Guid. Decimal keeps its
// trailing zero, so 2.20 stays 2.20.
TEST(FormatCompositeTest, ObjectsEnumsAndPointers) {
    auto named = std::make_shared<fmttest::Named>();
    std::shared_ptr<fmttest::Named> empty;
    Check({
        {Format("{0}", fmttest::Weapon::Mortar), "Mortar"},
        {Format("{0:D}", fmttest::Weapon::Mortar), "5"},
        {Format("{0:X}", fmttest::Weapon::Cannon), "00000002"},
        {Format("{0}", fmttest::Plain::A), "7"},
        {Format("{0}", fmttest::Named{}), "named"},
        {Format("{0:abc}", fmttest::WithFormat{}), "fmt[abc]"},
        {Format("{0}/{1}", named, empty), "named/"},
        {Format("{0}", vx::Decimal::Parse("2.20")), "2.20"},
        {Format("{0:N1}", vx::Decimal::Parse("1234.25")), "1,234.3"},
        {Format("{0:yyyy-MM-dd}", vx::DateTime(2024, 2, 29)), "2024-02-29"},
        {Format("{0:mm\\:ss}", vx::TimeSpan::FromSeconds(75)), "01:15"},
        {Format("{0:N}", vx::Guid::Empty), "00000000000000000000000000000000"},
    });
}

TEST(FormatCompositeTest, MalformedFormatsThrow) {
    // One argument is supplied, so "{1}" is well formed but points past the end. A space before
    // the index is refused, although spaces after it are accepted elsewhere.
    for (std::string_view format : {"{", "}", "{0", "{a}", "{1}", "{0,}", "{0,-}", "{0:{x}}", "{ 0}", "x}y", "{0,5x}"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(Format(format, 1), vx::FormatException);
    }
    // A call without arguments still parses its items, so the text is not simply copied.
    EXPECT_THROW(Format("{0}"), vx::FormatException);
}

TEST(FormatCompositeTest, BadSpecifiersThrow) {
    // A lone letter is taken as a standard format, so an unknown one is an error and not literal
    // text.
    EXPECT_THROW(Format("{0:Q}", 1), vx::FormatException);
    // D needs an integer; 1.5 is refused, not rounded.
    EXPECT_THROW(Format("{0:D}", 1.5), vx::FormatException);
    EXPECT_THROW(Format("{0:X}", vx::Decimal(1)), vx::FormatException);
    EXPECT_THROW(Format("{0:s}", 2.0), vx::FormatException);
}

// Formats from outside text never build texts beyond what their numbers say: a precision past 999
// digits, a width past 999,999 and an index past 999,999 are refused; up to there the text is exact.
TEST(FormatCompositeTest, HostileFormatsAreRefusedOrBounded) {
    const struct {
        const char* name;
        // Holds a call and not its result, so that the formatting runs inside the assertions below
        // and a refusal is caught for its own row.
        std::function<std::string()> format;
        // Length of the expected text. F999 on 1.0 gives 1001: one digit, the point and 999
        // decimals. X000000008 gives 8, since the cap applies to the value of the precision and
        // not to how many digits spell it.
        std::size_t size; // 0: refused
    } cases[] = {
        {"integer precision at the cap", [] { return Format("{0:D999}", 7); }, 999},
        {"integer precision past the cap", [] { return Format("{0:D1000}", 7); }, 0},
        {"precision of nine hundred million", [] { return Format("{0:D999999999}", 7); }, 0},
        {"precision with leading zeros", [] { return Format("{0:X000000008}", 255); }, 8},
        {"fixed-point precision at the cap", [] { return Format("{0:F999}", 1.0); }, 1001},
        {"fixed-point precision past the cap", [] { return Format("{0:F1000}", 1.0); }, 0},
        {"exponent precision past the cap", [] { return Format("{0:E5000}", 2.5f); }, 0},
        {"decimal precision past the cap", [] { return Format("{0:N1000}", vx::Decimal(3)); }, 0},
        {"width at the cap", [] { return Format("{0,999999}", 1); }, 999999},
        {"width past the cap", [] { return Format("{0,1000000}", 1); }, 0},
        {"index past the cap", [] { return Format("{1000000}", 1); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.size == 0) {
            EXPECT_THROW(c.format(), vx::FormatException);
        } else {
            // Only the length is compared, which keeps texts of up to 999,999 characters out of
            // the table.
            EXPECT_EQ(c.format().size(), c.size);
        }
    }
    // The cap belongs to standard formats only: digits in a custom format are its own business.
    EXPECT_NO_THROW(Format("{0:A12345B}", 1));
}

// The specifier is given bare, without braces or an index. Leaving it out gives the default text,
// and a string argument ignores it.
TEST(FormatValueTest, FormatsOneValueLikeToString) {
    EXPECT_EQ(vx::FormatValue(0.1f, "G9"), "0.100000001");
    EXPECT_EQ(vx::FormatValue(1234567, "#,##0"), "1,234,567");
    EXPECT_EQ(vx::FormatValue(12.5), "12.5");
    EXPECT_EQ(vx::FormatValue("text", "ignored"), "text");
}

} // namespace
