/*
 * Checks text-to-number conversion in its throwing and its bool-returning form, for integers,
 * floating point and Decimal. The throwing form separates text that is not a number from a number
 * that does not fit; the other form reports both as false.
 */
#include "base/text/Parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/errors/Exception.h"
#include "base/math/Decimal.h"

namespace {

TEST(ParseTest, Integers) {
    const struct {
        std::string_view text;
        std::int64_t expected;
    } cases[] = {{"0", 0}, {"42", 42}, {" -17 ", -17}, {"+5", 5}, {"\t007\n", 7}, {"-0", 0},
                 {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                 {"9223372036854775807", std::numeric_limits<std::int64_t>::max()}};
    for (const auto& c : cases) {
        EXPECT_EQ(vx::Parse<std::int64_t>(c.text), c.expected) << c.text;
        // Starts at a value that no row expects, so an output left unwritten fails the comparison
        // that follows.
        std::int64_t v = -1;
        EXPECT_TRUE(vx::TryParse(c.text, v));
        EXPECT_EQ(v, c.expected);
    }
    EXPECT_EQ(vx::Parse<std::int32_t>("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(vx::Parse<std::uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(vx::Parse<long long>("-5"), -5LL);
    EXPECT_EQ(vx::Parse<unsigned long long>("18446744073709551615"), 18446744073709551615ULL);
}

TEST(ParseTest, IntegerFailures) {
    // Integers take no decimal point, group separator, hex prefix or exponent, even where the
    // value would be whole, as in 1.0 or 1e3.
    for (std::string_view bad : {"", " ", "-", "1.0", "1,000", "0x10", "12a", "1 2", "--1", "1e3"}) {
        EXPECT_THROW(vx::Parse<std::int32_t>(bad), vx::FormatException) << bad;
        std::int32_t v = 9;
        EXPECT_FALSE(vx::TryParse(bad, v)) << bad;
    }
    // The first two are one past either end of the range. The third has 23 digits and would
    // overflow a 64-bit accumulator too.
    for (std::string_view big : {"2147483648", "-2147483649", "99999999999999999999999"}) {
        EXPECT_THROW(vx::Parse<std::int32_t>(big), vx::OverflowException) << big;
        std::int32_t v = 0;
        EXPECT_FALSE(vx::TryParse(big, v));
    }
    // A minus sign is valid syntax for an unsigned type, so the error is overflow and not format.
    EXPECT_THROW(vx::Parse<std::uint32_t>("-1"), vx::OverflowException);
    EXPECT_THROW(vx::Parse<std::int64_t>("9223372036854775808"), vx::OverflowException);
}

// Floating point does not overflow with an error: 1e400 becomes infinity and 1e-400 becomes zero.
// A digit may be absent on one side of the point, but not on both.
TEST(ParseTest, FloatingPoint) {
    const struct {
        std::string_view text;
        double expected;
    } cases[] = {{"1.5", 1.5}, {" -0.25 ", -0.25}, {"+3", 3}, {".5", 0.5}, {"5.", 5}, {"1e3", 1000},
                 {"1.5E-3", 0.0015}, {"-2e+2", -200}, {"0.1", 0.1}, {"1e400", std::numeric_limits<double>::infinity()},
                 {"-1e400", -std::numeric_limits<double>::infinity()}, {"1e-400", 0}, {"Infinity", std::numeric_limits<double>::infinity()},
                 {"-infinity", -std::numeric_limits<double>::infinity()}};
    for (const auto& c : cases) EXPECT_EQ(vx::Parse<double>(c.text), c.expected) << c.text;
    EXPECT_TRUE(std::isnan(vx::Parse<double>("NaN")));
    EXPECT_EQ(vx::Parse<float>("0.1"), 0.1f);
    EXPECT_EQ(vx::Parse<float>("1e39"), std::numeric_limits<float>::infinity());
    // The word must be spelled out, so "inf" fails while "Infinity" and "-infinity" parse.
    for (std::string_view bad : {"", ".", "e5", "1e", "1.2.3", "1,5", "0x1p3", "inf", "1 e3", "- 1"}) {
        EXPECT_THROW(vx::Parse<double>(bad), vx::FormatException) << bad;
        double v = 0;
        EXPECT_FALSE(vx::TryParse(bad, v)) << bad;
    }
}

TEST(ParseTest, Decimal) {
    EXPECT_EQ(vx::Parse<vx::Decimal>(" 2.50 ").ToString(), "2.50");
    vx::Decimal d;
    EXPECT_TRUE(vx::TryParse("-1e2", d));
    EXPECT_EQ(d.ToString(), "-100");
    // A failed attempt leaves the earlier value in place, which the next line checks.
    EXPECT_FALSE(vx::TryParse("abc", d));
    EXPECT_EQ(d.ToString(), "-100");
}

} // namespace
