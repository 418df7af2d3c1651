/*
 * Tests a calendar type stored as a count of ticks plus a kind that says whether it is UTC, local
 * or unspecified. Equality looks at the ticks only, so tests that care about the kind assert it
 * separately. Conversions to local time depend on the process time zone, which a fixture sets and
 * restores around its test. The clock source is also shared by the whole process, and the test
 * that replaces it puts it back.
 */
#include "base/time/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "base/errors/Exception.h"
#include "base/text/Format.h"

namespace {

using vx::DateTime;
using vx::DateTimeKind;
using vx::TimeSpan;

// Pins the system time zone to Central European rules (+01:00, +02:00 in summer) for the test.
class DateTimeZoneTest : public testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may become invalid once setenv
        // changes the variable.
        if (old) _saved = old;
        // POSIX rule text, which needs no installed zone database. Its offsets count westward, so
        // -1 means one hour ahead of UTC. Summer time runs from the last Sunday of March to the
        // last Sunday of October.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // conversions.
        tzset();
    }
    // A variable that was unset is removed again and not set to an empty string, since the two can
    // mean different zones.
    void TearDown() override {
        if (_saved) setenv("TZ", _saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _saved;
};

// A tick is 100 nanoseconds, 10,000 to a millisecond. The last row is therefore MaxTicks - 9999:
// 23:59:59.999 leaves 9,999 more ticks in that day. Day 60 of 2000 is 31 days of January plus 29.
TEST(DateTimeTest, CalendarComponents) {
    const struct {
        int y, mo, d, h, mi, s, ms;
        std::int64_t ticks;
        vx::DayOfWeek dow;
        int dayOfYear;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, vx::DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, vx::DayOfWeek::Thursday, 1},
        {2000, 2, 29, 12, 30, 15, 250, 630874242152500000, vx::DayOfWeek::Tuesday, 60},
        {2023, 5, 7, 13, 4, 5, 123, 638190614451230000, vx::DayOfWeek::Sunday, 127},
        {2024, 12, 31, 23, 59, 59, 999, 638712863999990000, vx::DayOfWeek::Tuesday, 366},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9999, vx::DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Ticks(), c.ticks);
        // Rebuilt from the literal tick count, so the getters are checked independently of the
        // constructor that takes calendar fields.
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), c.ms);
        EXPECT_EQ(back.DayOfWeek(), c.dow);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(back.Date() + back.TimeOfDay(), back);
    }
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // Divisible by 100 but not by 400, unlike 2000.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_THROW(DateTime(2023, 2, 29), vx::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), vx::ArgumentOutOfRangeException);
    // A single argument is a tick count, and it may not be negative.
    EXPECT_THROW(DateTime(-1), vx::ArgumentOutOfRangeException);
}

TEST(DateTimeTest, ArithmeticAndComparison) {
    DateTime t(2024, 1, 31, 10, 0, 0, DateTimeKind::Utc);
    // The day is cut to the length of the target month: January 31 plus one month is February 29
    // in 2024. AddYears does the same with a leap day.
    EXPECT_EQ(t.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(t.AddMonths(-13), DateTime(2022, 12, 31, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(t.AddDays(0.5), DateTime(2024, 1, 31, 22, 0, 0));
    EXPECT_EQ(t.AddSeconds(-1.5).TimeOfDay(), TimeSpan(9, 59, 58) + TimeSpan::FromMilliseconds(500));
    // This is half a tick, which is dropped and not rounded up.
    EXPECT_EQ(t.AddMilliseconds(0.00005).Ticks(), t.Ticks()); // below a tick
    EXPECT_EQ(t.AddHours(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((t + TimeSpan::FromMinutes(90)) - t, TimeSpan::FromMinutes(90));
    EXPECT_EQ(t - TimeSpan::FromDays(31), DateTime(2023, 12, 31, 10, 0, 0));
    // Comparison ignores the kind.
    EXPECT_EQ(DateTime::SpecifyKind(t, DateTimeKind::Local), t);
    EXPECT_LT(t, t.AddTicks(1));
    EXPECT_THROW(DateTime::MinValue.AddTicks(-1), vx::ArgumentOutOfRangeException);
    // Leaving the calendar range is reported as an argument error, whereas TimeSpan arithmetic
    // throws an overflow error.
    EXPECT_THROW(DateTime::MaxValue + TimeSpan(1), vx::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue.AddYears(1), vx::ArgumentOutOfRangeException);
}

TEST(DateTimeTest, StandardAndCustomFormats) {
    DateTime t(2023, 5, 7, 13, 4, 5, 123, DateTimeKind::Utc);
    // Just after midnight, with single-digit fields and no milliseconds: this shows hour 0 as 12
    // AM, unpadded numbers and the dropped fraction.
    DateTime morning(2009, 1, 2, 0, 7, 9, DateTimeKind::Unspecified);
    // An empty format means G. A lone letter selects a standard format, so "d" is the whole short
    // date while "%d" is just the day number. F drops trailing zeros, and with nothing left
    // "ss.FFF" loses the point as well. K writes Z for UTC and nothing for an unspecified kind.
    const struct {
        DateTime value;
        std::string_view format, expected;
    } cases[] = {
        {t, "", "05/07/2023 13:04:05"},
        {t, "G", "05/07/2023 13:04:05"},
        {t, "g", "05/07/2023 13:04"},
        {t, "d", "05/07/2023"},
        {t, "D", "Sunday, 07 May 2023"},
        {t, "o", "2023-05-07T13:04:05.1230000Z"},
        {morning, "O", "2009-01-02T00:07:09.0000000"},
        {t, "s", "2023-05-07T13:04:05"},
        {t, "u", "2023-05-07 13:04:05Z"},
        {t, "R", "Sun, 07 May 2023 13:04:05 GMT"},
        {t, "t", "13:04"},
        {t, "T", "13:04:05"},
        {t, "M", "May 07"},
        {t, "Y", "2023 May"},
        {t, "yyyy-MM-dd HH:mm:ss", "2023-05-07 13:04:05"},
        {morning, "yy M d H m s", "09 1 2 0 7 9"},
        {morning, "h:mm tt", "12:07 AM"},
        {t, "hh:mm t", "01:04 P"},
        {t, "ddd dddd MMM MMMM", "Sun Sunday May May"},
        {t, "fff ff f FFFF", "123 12 1 123"},
        {morning, "ss.FFF", "09"},
        {t, "K zzz", "Z +00:00"},
        {morning, "[K]", "[]"},
        {t, "'Day' d \"of\" yyyy", "Day 7 of 2023"},
        {t, "\\d\\a\\y d", "day 7"},
        {t, "%d", "7"},
        {t, "yyyyy", "02023"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(vx::Format("{0:yyyy-MM-dd HH:mm:ss}", t), "2023-05-07 13:04:05");
    // Seven fraction digits are the limit, because a tick is the seventh decimal of a second;
    // eight letters are refused.
    for (std::string_view bad : {"q", "ffffffff", "'open", "%"}) EXPECT_THROW(t.ToString(bad), vx::FormatException) << bad;
}

// Fraction digits past the seventh are cut off without rounding: .12345678 ends in ticks as
// 1234567. A trailing Z gives UTC, and a text with no suffix stays unspecified.
TEST(DateTimeTest, ParsesRoundTripAndJsonTexts) {
    const struct {
        std::string_view text;
        DateTime expected;
        DateTimeKind kind;
    } cases[] = {
        {"2023-05-07T13:04:05.1230000Z", DateTime(2023, 5, 7, 13, 4, 5, 123), DateTimeKind::Utc},
        {"2023-05-07T13:04:05Z", DateTime(2023, 5, 7, 13, 4, 5), DateTimeKind::Utc},
        {"2023-05-07T13:04:05.5", DateTime(2023, 5, 7, 13, 4, 5, 500), DateTimeKind::Unspecified},
        {"2023-05-07T13:04:05.12345678Z", DateTime(638190614451234567), DateTimeKind::Utc},
        {" 2023-05-07 ", DateTime(2023, 5, 7), DateTimeKind::Unspecified},
        {"2023-05-07 08:30", DateTime(2023, 5, 7, 8, 30, 0), DateTimeKind::Unspecified},
        {"05/07/2023 13:04:05", DateTime(2023, 5, 7, 13, 4, 5), DateTimeKind::Unspecified},
    };
    for (const auto& c : cases) {
        DateTime d = DateTime::Parse(c.text);
        EXPECT_EQ(d, c.expected) << c.text;
        // Needed besides the comparison above, which would pass with the wrong kind.
        EXPECT_EQ(d.Kind(), c.kind) << c.text;
    }
    // Month and day need two digits, hour 24 is refused, and a point must be followed by a digit.
    for (std::string_view bad : {"", "2023-13-01", "2023-02-29", "2023-05-07T24:00:00", "2023-5-7", "2023-05-07T13:04:05+0", "abc",
                                 "2023-05-07T13:04:05.Z", "2023-05-07X"}) {
        EXPECT_THROW(DateTime::Parse(bad), vx::FormatException) << bad;
        DateTime d;
        EXPECT_FALSE(DateTime::TryParse(bad, d)) << bad;
    }
}

// In July the fixture's zone is two hours ahead of UTC, so 12:00 UTC is 14:00 local; in January it
// is one hour ahead, giving 13:00.
TEST_F(DateTimeZoneTest, LocalConversionsAndOffsets) {
    DateTime summerUtc(2023, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    DateTime local = summerUtc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2023, 7, 1, 14, 0, 0));
    EXPECT_EQ(local.ToUniversalTime(), summerUtc);
    EXPECT_EQ(local.ToString("o"), "2023-07-01T14:00:00.0000000+02:00");
    EXPECT_EQ(local.ToString("zzz zz z"), "+02:00 +02 +2");
    EXPECT_EQ(DateTime(2023, 1, 1, 12, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 13);
    // Unspecified is taken as local going to UTC and as UTC going to local.
    EXPECT_EQ(DateTime(2023, 7, 1, 14, 0, 0).ToUniversalTime(), summerUtc);
    EXPECT_EQ(DateTime(2023, 7, 1, 12, 0, 0).ToLocalTime(), local);

    // An offset in the text is converted to local time.
    DateTime parsed = DateTime::Parse("2023-07-01T13:00:00.25+01:00");
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed.ToUniversalTime(), summerUtc.AddMilliseconds(250));
    // An offset may omit its colon: 09:00 at three hours behind is 12:00 UTC.
    EXPECT_EQ(DateTime::Parse("2023-07-01T09:00:00-0300").ToUniversalTime(), summerUtc);

    // One value of each kind. "o" marks the kind by Z, by an offset or by no suffix, which is what
    // lets Parse restore it.
    for (DateTime d : {summerUtc, local, DateTime(2023, 7, 1, 12, 0, 0, 7)}) {
        DateTime back = DateTime::Parse(d.ToString("o"));
        EXPECT_EQ(back, d) << d.ToString("o");
        EXPECT_EQ(back.Kind(), d.Kind());
    }
}

TEST(DateTimeTest, UnixTime) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    DateTime t = DateTime::FromUnixMilliseconds(1'683'464'645'123);
    EXPECT_EQ(t, DateTime(2023, 5, 7, 13, 4, 5, 123));
    EXPECT_EQ(t.ToUnixMilliseconds(), 1'683'464'645'123);
    EXPECT_EQ(t.ToUnixSeconds(), 1'683'464'645);
    // Half a second before the epoch must come out negative.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixMilliseconds(), -500);
    // One second before the start of year 1, the earliest representable moment.
    EXPECT_THROW(DateTime::FromUnixSeconds(-62'135'596'801), vx::ArgumentOutOfRangeException);
}

TEST(DateTimeTest, ClockComesFromTheInstalledProvider) {
    DateTime fixed(2030, 6, 15, 8, 0, 0, DateTimeKind::Utc);
    // The provider is global, so from here on every caller of UtcNow or Now in the process sees
    // the fixed time.
    DateTime::SetUtcNowProvider([fixed] { return fixed; });
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), fixed.ToLocalTime());
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    // Restores the system clock; without this, later tests would keep running in 2030.
    DateTime::SetUtcNowProvider(nullptr);
    EXPECT_GT(DateTime::UtcNow(), DateTime(2020, 1, 1));
}

} // namespace
