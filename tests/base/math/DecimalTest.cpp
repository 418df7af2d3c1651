/*
 * Checks a decimal type whose values carry digits and a scale, so 1.0 and 1.00 are equal yet print
 * differently. Many tests parse text through D, apply one operation and compare the printed
 * result, which shows the scale along with the value. Two bounds shape the expectations: a largest
 * magnitude of 79228162514264337593543950335 and at most 28 decimal places. Results needing more
 * places are rounded; those beyond the magnitude throw OverflowException.
 */
#include "base/math/Decimal.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "base/text/Format.h"

namespace {

using vx::Decimal;

// Operands are written as text because a double literal would lose the scale.
Decimal D(std::string_view text) { return Decimal::Parse(text); }

TEST(DecimalTest, ArithmeticKeepsTheManagedScales) {
    // Sums take the larger scale and products add theirs: 1.10 * 1.0 is 110 * 10 = 1100 at scale
    // 3, so 1.100. Exact quotients stay short but keep the dividend's places, as in 4.00 / 2.
    // Remainders take the dividend's sign. In the last row, keeping one place would need the
    // digits 79228162514264337593543950340, above the maximum, so the place is dropped.
    const struct {
        std::string_view a;
        char op;
        std::string_view b, expected;
    } cases[] = {
        {"1.10", '+', "1.0", "2.10"},
        {"1.10", '+', "1.10", "2.20"},
        {"1.0", '-', "1.00", "0.00"},
        {"0.1", '+', "0.2", "0.3"},
        {"-1.5", '+', "0.25", "-1.25"},
        {"1.10", '*', "1.0", "1.100"},
        {"-2", '*', "0.5", "-1.0"},
        {"1E-14", '*', "1E-14", "0.0000000000000000000000000001"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"10", '/', "4", "2.5"},
        {"4.00", '/', "2", "2.00"},
        {"1", '/', "0.5", "2"},
        {"-7", '/', "8", "-0.875"},
        {"5.5", '%', "2", "1.5"},
        {"-5.5", '%', "2", "-1.5"},
        {"1", '%', "3.00", "1"},
        {"79228162514264337593543950335", '-', "1", "79228162514264337593543950334"},
        {"7922816251426433759354395033.5", '+', "0.5", "7922816251426433759354395034"},
    };
    for (const auto& c : cases) {
        Decimal a = D(c.a), b = D(c.b);
        Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : c.op == '/' ? a / b : a % b;
        EXPECT_EQ(r.ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(DecimalTest, ArithmeticErrors) {
    EXPECT_THROW(Decimal::MaxValue + Decimal(1), vx::OverflowException);
    // Half a unit is enough: the tie rounds from the odd ...335 to ...336, which no longer fits.
    EXPECT_THROW(Decimal::MaxValue + D("0.5"), vx::OverflowException);
    EXPECT_THROW(Decimal::MaxValue * Decimal(2), vx::OverflowException);
    EXPECT_THROW(Decimal(1) / Decimal::Zero, vx::DivideByZeroException);
    EXPECT_THROW(Decimal(1) % D("0.00"), vx::DivideByZeroException);
    EXPECT_EQ((Decimal::MaxValue - Decimal::MaxValue).ToString(), "0");
}

TEST(DecimalTest, ComparisonIsByValue) {
    EXPECT_EQ(D("1.0"), D("1.00"));
    EXPECT_EQ(D("-0.00"), Decimal::Zero);
    // Equal values must hash alike for unordered containers to work, so neither scale nor the sign
    // of zero may affect the hash.
    EXPECT_EQ(std::hash<Decimal>{}(D("1.0")), std::hash<Decimal>{}(D("1.000")));
    EXPECT_EQ(std::hash<Decimal>{}(D("-0")), std::hash<Decimal>{}(D("0.0")));
    // Neighbours with different scales, such as -1.5 and -1.49, would expose a comparison of
    // unscaled digits, which puts -149 below -15.
    const char* ascending[] = {"-79228162514264337593543950335", "-1.5", "-1.49", "0", "0.0000000000000000000000000001",
                               "0.1", "0.11", "1", "1.000001", "79228162514264337593543950335"};
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(D(ascending[i]), D(ascending[i + 1])) << ascending[i];
        EXPECT_GT(D(ascending[i + 1]), D(ascending[i]));
    }
    EXPECT_EQ(Decimal::MinValue, D("-79228162514264337593543950335"));
}

TEST(DecimalTest, Rounding) {
    using vx::MidpointRounding;
    // 2.345 lies midway, so the mode decides between 2.34 and 2.35, while 2.3451 is past the
    // midpoint and goes up. Asking for more places than exist adds no zeros, but a carry keeps the
    // requested place: 9.99 becomes 10.0.
    const struct {
        std::string_view value;
        int decimals;
        MidpointRounding mode;
        std::string_view expected;
    } cases[] = {
        {"2.5", 0, MidpointRounding::ToEven, "2"},
        {"3.5", 0, MidpointRounding::ToEven, "4"},
        {"-2.5", 0, MidpointRounding::ToEven, "-2"},
        {"2.345", 2, MidpointRounding::ToEven, "2.34"},
        {"2.345", 2, MidpointRounding::AwayFromZero, "2.35"},
        {"-2.345", 2, MidpointRounding::AwayFromZero, "-2.35"},
        {"2.3451", 2, MidpointRounding::ToEven, "2.35"},
        {"2.20", 1, MidpointRounding::ToEven, "2.2"},
        {"2.2", 3, MidpointRounding::ToEven, "2.2"},
        {"9.99", 1, MidpointRounding::ToEven, "10.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals, c.mode).ToString(), c.expected) << c.value << " " << c.decimals;
    // Truncation goes toward zero, so it parts from Floor on negative values: -2.7 truncates to
    // -2, while -2.1 floors to -3.
    EXPECT_EQ(Decimal::Truncate(D("-2.7")).ToString(), "-2");
    EXPECT_EQ(Decimal::Floor(D("-2.1")).ToString(), "-3");
    EXPECT_EQ(Decimal::Floor(D("2.9")).ToString(), "2");
    EXPECT_EQ(Decimal::Ceiling(D("2.1")).ToString(), "3");
    EXPECT_EQ(Decimal::Ceiling(D("-2.7")).ToString(), "-2");
    EXPECT_THROW(Decimal::Round(D("1"), 29), vx::ArgumentOutOfRangeException);
}

TEST(DecimalTest, Conversions) {
    const struct {
        // A double is taken to 15 significant digits, so 1/3 stops after fifteen threes and 0.1
        // loses its binary tail.
        double value;
        std::string_view expected;
    } doubles[] = {{0.1, "0.1"}, {1.0 / 3, "0.333333333333333"}, {1.5, "1.5"}, {-2.0, "-2"}, {123456789.123456789, "123456789.123457"},
                   {1e28, "10000000000000000000000000000"}, {1e-30, "0"}, {0.0, "0"},
                   // Far below the smallest decimal, where the digits' power of ten outgrows the arithmetic.
                   {1e-300, "0"}, {-1e-200, "0"}, {5e-324, "0"}};
    for (const auto& c : doubles) EXPECT_EQ(Decimal(c.value).ToString(), c.expected) << c.value;
    EXPECT_EQ(Decimal(123.456f).ToString(), "123.456");
    // Widened to double, 0.1f is about 0.10000000149, so floats need fewer digits than doubles.
    EXPECT_EQ(Decimal(0.1f).ToString(), "0.1");
    EXPECT_THROW((void)Decimal(std::numeric_limits<double>::quiet_NaN()), vx::OverflowException);
    EXPECT_THROW(Decimal(1e29), vx::OverflowException);

    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-2.5").ToDouble(), -2.5);
    EXPECT_EQ(D("2.9").ToInt32(), 2);
    EXPECT_EQ(D("-2.9").ToInt64(), -2);
    // The fraction is cut off before the range is checked, so this value fits although it lies
    // below the minimum.
    EXPECT_EQ(D("-9223372036854775808.9").ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(D("30000000000").ToInt32(), vx::OverflowException);
    EXPECT_THROW(D("9223372036854775808").ToInt64(), vx::OverflowException);
    // The magnitude 9223372036854775808 has no positive int64 form, so negating the argument as a
    // signed value would overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(7u).ToString(), "7");
}

TEST(DecimalTest, TextKeepsScaleAndFormats) {
    EXPECT_EQ(D("2.20").ToString(), "2.20");
    EXPECT_EQ(D("-0.00").ToString(), "0.00");
    EXPECT_EQ(D("0.0000001").ToString(), "0.0000001");
    EXPECT_EQ(D("1234.565").ToString("N2"), "1,234.57");
    EXPECT_EQ(D("2.345").ToString("F2"), "2.35"); // decimals have no binary error: the tie rounds away
    EXPECT_EQ(D("2.345").ToString("0.00"), "2.35");
    EXPECT_EQ(D("1234567.5").ToString("#,##0"), "1,234,568");
    // The sign goes once rounding leaves zero.
    EXPECT_EQ(D("-0.004").ToString("0.00"), "0.00");
    EXPECT_EQ(D("0.5").ToString("P0"), "50 %");
    // Three digits cannot hold a number with exponent 4, so G3 switches to scientific form.
    EXPECT_EQ(D("12345.678").ToString("G3"), "1.23E+04");
    EXPECT_EQ(D("1.50").ToString("E1"), "1.5E+000");
}

TEST(DecimalTest, Parsing) {
    // An exponent shifts the scale: 1.0E1 cancels its one place and prints 10. Digits past the
    // 28th place are rounded, so the long fraction ends in 5679 instead of 567891, and 1E-29
    // becomes zero with 28 places.
    const struct {
        std::string_view text, expected;
    } cases[] = {{" -1.50 ", "-1.50"}, {"+3", "3"}, {"1e3", "1000"}, {"1.0E1", "10"}, {"0.001", "0.001"}, {".5", "0.5"},
                 {"000123.4500", "123.4500"}, {"0.00000000000000000000000000001", "0.0000000000000000000000000000"},
                 {"0.123456789012345678901234567891", "0.1234567890123456789012345679"},
                 {"79228162514264337593543950335", "79228162514264337593543950335"}};
    for (const auto& c : cases) EXPECT_EQ(D(c.text).ToString(), c.expected) << c.text;
    for (std::string_view bad : {"", "abc", "1,000", "1.2.3", "1e", "- 1", "0x10"}) {
        EXPECT_THROW(D(bad), vx::FormatException) << bad;
        Decimal d;
        EXPECT_FALSE(Decimal::TryParse(bad, d)) << bad;
    }
    // One past the largest value is well-formed text, so it overflows instead of being a format
    // error.
    EXPECT_THROW(D("79228162514264337593543950336"), vx::OverflowException);
    EXPECT_THROW(D("1e40"), vx::OverflowException);
}

} // namespace
