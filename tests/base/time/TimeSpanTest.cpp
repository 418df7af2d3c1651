/*
 * Tests a signed duration held as a count of 100-nanosecond ticks: its construction and totals,
 * checked arithmetic, text output and parsing. Component getters return the remainder within the
 * next larger unit, while the Total functions return the whole duration in one unit. The default
 * text is the form that Parse reads back, down to the smallest negative value.
 */
#include "base/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/errors/Exception.h"
#include "base/text/Format.h"

namespace {

using vx::TimeSpan;

TEST(TimeSpanTest, FactoriesComponentsAndTotals) {
    // Five arguments run from days to milliseconds; three mean hours, minutes and seconds.
    TimeSpan t(1, 2, 3, 4, 567);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 567);
    EXPECT_DOUBLE_EQ(t.TotalHours(), 26.0 + 3 / 60.0 + 4.567 / 3600);
    // The sign goes to each component checked here, not just to the days.
    TimeSpan n = -t;
    EXPECT_EQ(n.Days(), -1);
    EXPECT_EQ(n.Hours(), -2);
    EXPECT_EQ(n.Milliseconds(), -567);
    EXPECT_EQ(n.Duration(), t);

    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 5'000); // whole ticks, not whole milliseconds
    EXPECT_EQ(TimeSpan::FromMinutes(-0.25), TimeSpan(0, 0, -15));
    EXPECT_EQ(TimeSpan::FromHours(1), TimeSpan(1, 0, 0));
    EXPECT_EQ(TimeSpan::FromDays(0.5).TotalHours(), 12);
    EXPECT_EQ(TimeSpan(0, 0, 90).TotalMinutes(), 1.5);
    EXPECT_EQ(TimeSpan::FromSeconds(30).TotalMilliseconds(), 30000);
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), vx::ArgumentException);
    // A billion days is about 8.6e20 ticks, far beyond 64 bits. The constructor reports the same
    // kind of excess as an argument error, as the next line shows.
    EXPECT_THROW(TimeSpan::FromDays(1e9), vx::OverflowException);
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0, 0), vx::ArgumentOutOfRangeException);
}

TEST(TimeSpanTest, ArithmeticChecksOverflow) {
    EXPECT_EQ(TimeSpan::FromSeconds(1) + TimeSpan::FromMilliseconds(250), TimeSpan::FromSeconds(1.25));
    EXPECT_EQ(TimeSpan::FromSeconds(1) - TimeSpan::FromSeconds(3), TimeSpan::FromSeconds(-2));
    EXPECT_EQ(TimeSpan::FromSeconds(3) * 0.5, TimeSpan::FromSeconds(1.5));
    EXPECT_EQ(TimeSpan::FromSeconds(3) / 2.0, TimeSpan::FromSeconds(1.5));
    // Dividing by another span gives a plain ratio, while dividing by a number gives a span.
    EXPECT_EQ(TimeSpan::FromSeconds(3) / TimeSpan::FromSeconds(2), 1.5);
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), vx::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), vx::OverflowException);
    // The tick range reaches one further below zero than above, as the MaxValue and MinValue texts
    // further down show, so the minimum has no positive counterpart.
    EXPECT_THROW(-TimeSpan::MinValue, vx::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), vx::OverflowException);
}

// An empty format acts like "c", which writes days and the seven-digit fraction only when they are
// not zero. "g" trims the fraction and omits zero days, while "G" writes everything. In custom
// formats separators must be escaped or quoted, and a literal point stays even when FFF prints
// nothing.
TEST(TimeSpanTest, Formats) {
    const struct {
        TimeSpan value;
        std::string_view format, expected;
    } cases[] = {
        {TimeSpan::Zero, "", "00:00:00"},
        {TimeSpan::FromSeconds(1.5), "c", "00:00:01.5000000"},
        {TimeSpan(1, 2, 3, 4, 0), "", "1.02:03:04"},
        {-TimeSpan(0, 0, 5), "", "-00:00:05"},
        {TimeSpan::MaxValue, "c", "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue, "c", "-10675199.02:48:05.4775808"},
        {TimeSpan(1, 2, 3, 4, 500), "g", "1:2:03:04.5"},
        {TimeSpan(0, 2, 3, 4, 0), "g", "2:03:04"},
        {TimeSpan(0, 2, 3, 4, 50), "G", "0:02:03:04.0500000"},
        {TimeSpan(0, 0, 1, 5, 0), "mm\\:ss", "01:05"},
        {TimeSpan(0, 5, 7, 9, 0), "hh\\:mm\\:ss", "05:07:09"},
        {TimeSpan(0, 5, 7, 9, 0), "hh\\:mm\\:", "05:07:"},
        {TimeSpan(0, 5, 7, 9, 0), "ss", "09"},
        {TimeSpan(3, 5, 7, 9, 0), "%d", "3"},
        {TimeSpan(3, 5, 7, 9, 0), "dd\\.h\\:m", "03.5:7"},
        {TimeSpan(0, 0, 0, 9, 120), "s\\.fff\\ FF", "9.120 12"},
        {TimeSpan(0, 0, 0, 9, 0), "ss'.'FFF", "09."},
        {-TimeSpan(0, 1, 2, 3, 0), "hh\\:mm", "01:02"}, // custom formats carry no sign
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(vx::Format("{0}{1:hh\\:mm\\:}{2:ss}", "", TimeSpan(0, 3, 4, 5), TimeSpan(0, 3, 4, 5)), "03:04:05");
    // The first entry fails only because its colon is not escaped.
    for (std::string_view bad : {"hh:mm", "hhh", "ffffffff", "x", "'open", "\\"}) {
        EXPECT_THROW(TimeSpan::Zero.ToString(bad), vx::FormatException) << bad;
    }
}

// A lone number is days, two fields are hours and minutes, and with four fields the first is days,
// whether a point or a colon follows it.
TEST(TimeSpanTest, Parse) {
    const struct {
        std::string_view text;
        TimeSpan expected;
    } cases[] = {
        {"00:00:00", TimeSpan::Zero},
        {"1.02:03:04.5000000", TimeSpan(1, 2, 3, 4, 500)},
        {" -00:00:05 ", -TimeSpan(0, 0, 5)},
        {"12:30", TimeSpan(12, 30, 0)},
        {"3", TimeSpan(3, 0, 0, 0, 0)},
        {"00:00:01.25", TimeSpan::FromSeconds(1.25)},
        {"1:02:03:04", TimeSpan(1, 2, 3, 4, 0)},
        {"10675199.02:48:05.4775807", TimeSpan::MaxValue},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpan::Parse(c.text), c.expected) << c.text;
        TimeSpan t;
        EXPECT_TRUE(TimeSpan::TryParse(c.text, t));
    }
    // The second value is a single negative tick. MinValue fails if the parser builds a positive
    // value first and negates it afterwards.
    for (TimeSpan t : {TimeSpan(1, 2, 3, 4, 5), -TimeSpan::FromSeconds(0.0000001), TimeSpan::MinValue})
        EXPECT_EQ(TimeSpan::Parse(t.ToString()), t) << t.ToString();
    // An eighth fraction digit is refused here, whereas DateTime cuts it off.
    for (std::string_view bad : {"", "abc", "1:", "1.2", "00:00:00.12345678", "00:00:00x", "--1"}) {
        EXPECT_THROW(TimeSpan::Parse(bad), vx::FormatException) << bad;
    }
    // The shape is right but a field exceeds its range, so the error is overflow and not format.
    EXPECT_THROW(TimeSpan::Parse("24:00:00"), vx::OverflowException);
    EXPECT_THROW(TimeSpan::Parse("00:60:00"), vx::OverflowException);
}

} // namespace
